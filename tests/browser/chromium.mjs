// The system's Chromium, headless, driven through the DevTools protocol; nothing is downloaded.
import { before, after } from "node:test";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const chromium = process.env.CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();

// Also for the page's benchmark (bench/pageBench.mjs).
export function launchChromium(scratch) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: path.join(scratch, "profile"),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync",
           // Chromium will not start as root with its sandbox; players' browsers keep theirs.
           ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
}

// A browser for the test file's tests, started before them and closed after them, with a scratch
// folder of its own: use .browser and .scratch inside the tests.
export function useChromium(prefix) {
  const chromium = { browser: null, scratch: mkdtempSync(path.join(tmpdir(), prefix)) };
  before(async () => {
    chromium.browser = await launchChromium(chromium.scratch);
  });
  after(async () => {
    await chromium.browser?.close();
    rmSync(chromium.scratch, { recursive: true, force: true });
  });
  return chromium;
}
