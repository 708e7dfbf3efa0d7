// The system's Chromium, headless, driven through the DevTools protocol; nothing is downloaded.
import { execFileSync } from "node:child_process";
import path from "node:path";
import puppeteer from "puppeteer-core";

const chromium = process.env.CHROMIUM ||
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();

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
