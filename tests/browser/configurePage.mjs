// What the tests of configure.html share: the page opened from its folder as a player opens it,
// with downloads going to a folder of its own, and the helper's own answers to compare with.
import { execFileSync, spawnSync } from "node:child_process";
import { readFileSync, existsSync, statSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

export const pageFile = process.env.QUENDRIL_CONFIGURE_PAGE;
export const tool = process.env.QUENDRIL_INI_TOOL;

// The page's functions for one test file's browser (see chromium.mjs).
export function onPage(chromium) {
  // The page, opened from its folder as a player would, with downloads going to a folder of its own;
  // languages: what the browser says the player reads, most wanted first.
  async function openPage(name, viewport = { width: 1200, height: 900 }, languages = undefined) {
    const downloads = path.join(chromium.scratch, name);
    const page = await chromium.browser.newPage();
    await page.setViewport(viewport);
    if (languages) {
      await page.evaluateOnNewDocument(wanted => Object.defineProperty(navigator, "languages", { get: () => wanted }),
                                       languages);
    }
    const session = await chromium.browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const requests = [];
    page.on("request", request => requests.push(request.url()));
    const errors = [];
    page.on("pageerror", error => errors.push(error.message));
    await page.goto(pathToFileURL(pageFile).href);
    await page.waitForSelector("body[data-ready=true]");
    return { page, downloads, requests, errors };
  }

  // The file the page saves, once Chromium has written all of it: as long as the preview shows.
  async function save({ page, downloads }) {
    const length = Buffer.byteLength(await page.$eval("#preview", e => e.textContent), "latin1");
    await page.click("#save");
    const file = path.join(downloads, "Quendril.ini");
    const written = () => existsSync(file) && statSync(file).size >= length;
    for (let i = 0; i < 200 && !written(); ++i) await new Promise(r => setTimeout(r, 50));
    return readFileSync(file);
  }

  function writtenByTool(name, args) {
    const file = path.join(chromium.scratch, name + ".ini");
    execFileSync(tool, ["new", ...args, file]);
    return readFileSync(file);
  }

  return { openPage, save, writtenByTool };
}

// The languages the page offers in its menu, by their codes ("en", "de", "zh_Hans").
export const pageLanguages = page => page.$$eval("#language option", options => options.map(o => o.value));

// The page in the language chosen from its menu, once it shows it.
export async function chooseLanguage(page, code) {
  await page.select("#language", code);
  await page.waitForFunction(code => document.documentElement.lang === code.replace("_", "-"), {}, code);
}

// The options that make the helper answer in a language: none for English, which it speaks when
// asked for none.
export const languageOptions = code => code === "en" ? [] : ["--lang", code];

// What the helper prints with --json, whatever its exit status.
export function toolJson(args, cwd) {
  const run = spawnSync(tool, [...args, "--json"], { cwd, encoding: "utf8" });
  return JSON.parse(run.stdout);
}

export const text = (page, selector) => page.$eval(selector, element => element.textContent);

// The elements that do not show all of their text: every element with text of its own, and every
// control, shows all of it, but the file's preview, which scrolls sideways rather than break a
// line; the launch options break.
export const clippedElements = page => page.evaluate(() => {
  const width = document.documentElement.clientWidth;
  return [...document.querySelectorAll("body *")]
    .filter(e => e.getClientRects().length > 0 && !e.closest("pre"))
    .filter(e => e.matches("button, select, input, label") ||
                 [...e.childNodes].some(n => n.nodeType === Node.TEXT_NODE && n.textContent.trim() !== ""))
    .filter(e => e.scrollWidth > e.clientWidth + 1 || e.getBoundingClientRect().right > width + 0.5)
    .map(e => e.tagName + "#" + e.id + "." + e.className + ": " + e.textContent.slice(0, 60));
});
