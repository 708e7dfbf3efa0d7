// configure.html in the system's headless Chromium: real key presses, a mouse side button and
// clicks, and the file it saves compared byte for byte with what `quendril-ini new` writes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, existsSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { useChromium } from "./chromium.mjs";

const page_ = process.env.QUENDRIL_CONFIGURE_PAGE;
const tool = process.env.QUENDRIL_INI_TOOL;
const chromium = useChromium("quendril-page-");

// The page, opened from its folder as a player would, with downloads going to a folder of its own.
async function openPage(name) {
  const downloads = path.join(chromium.scratch, name);
  const page = await chromium.browser.newPage();
  const session = await chromium.browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  const requests = [];
  page.on("request", request => requests.push(request.url()));
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  await page.goto(pathToFileURL(page_).href);
  return { page, downloads, requests, errors };
}

async function save({ page, downloads }) {
  await page.click("#save");
  const file = path.join(downloads, "Quendril.ini");
  for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise(r => setTimeout(r, 50));
  return readFileSync(file);
}

function writtenByTool(name, args) {
  const file = path.join(chromium.scratch, name + ".ini");
  execFileSync(tool, ["new", ...args, file]);
  return readFileSync(file);
}

async function preview(page) {
  return page.$eval("#preview", element => element.textContent);
}

test("the defaults save the file that quendril-ini new writes, with no network use", async () => {
  const opened = await openPage("defaults");
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("defaults", []));
  assert.equal(await preview(opened.page), saved.toString("latin1"));
  assert.deepEqual(opened.requests.filter(url => !url.startsWith("file:") && !url.startsWith("blob:")), []);
  assert.deepEqual(opened.errors, []);
});

test("a pressed key, a mode click and a searched weapon", async () => {
  const opened = await openPage("keyboard");
  const { page } = opened;
  await page.click("#mode-2");
  await page.click("#key-capture");
  await page.keyboard.press("F5");
  assert.equal(await page.$eval("#key-chosen", e => e.textContent), "116 (F5)");
  await page.type("#weapon-search", "combatpis");
  const shown = await page.$$eval("#weapon-list option", options => options.map(o => o.textContent));
  assert.deepEqual(shown, ["WEAPON_COMBATPISTOL (1593441988)"]);
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("keyboard", ["--mode", "2", "--key", "F5", "--weapon", "WEAPON_COMBATPISTOL"]));
  assert.deepEqual(opened.errors, []);
});

test("a mouse side button, a right-hand modifier and a typed hash", async () => {
  const opened = await openPage("mouse");
  const { page } = opened;
  await page.click("#mode-3");
  await page.click("#key-capture");
  await page.keyboard.press("ControlRight");
  assert.equal(await page.$eval("#key-chosen", e => e.textContent), "163 (RCtrl)");
  await page.click("#key-capture");
  const box = await (await page.$("#key-section")).boundingBox();
  await page.mouse.move(box.x + 10, box.y + 10);
  await page.mouse.down({ button: "back" });
  await page.mouse.up({ button: "back" });
  assert.equal(await page.$eval("#key-chosen", e => e.textContent), "5 (XButton1)");
  await page.type("#weapon-search", "0x99AEEB3B");
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("mouse", ["--mode", "3", "--key", "XButton1", "--weapon", "0x99AEEB3B"]));
  assert.match(saved.toString("latin1"), /WEAPON_PISTOL50/);
  assert.deepEqual(opened.errors, []);
});

test("a key and a weapon chosen from the lists", async () => {
  const opened = await openPage("lists");
  const { page } = opened;
  await page.select("#key-list", "36");
  await page.select("#weapon-list", String(2578377531));
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("lists", ["--key", "Home", "--weapon", "WEAPON_PISTOL50"]));
});
