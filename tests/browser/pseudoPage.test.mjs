// configure.html in the tests' pseudo-language (qps, pseudo-configure.html, never shipped), with
// a folder looked at, a file checked, a key pressed and a weapon searched: every text it shows is
// its messages, checked as the command line's are (tests/common/pseudoText.h), and nothing is cut
// off at 375 and 1280 pixels though every text is a third longer.
import { before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { useChromium } from "./chromium.mjs";
import { chooseLanguage, clippedElements, onPage } from "./configurePage.mjs";

const chromium = useChromium("quendril-pseudo-");
const { openPage } = onPage(chromium);

// What the page shows that is no message by design: each language named in its own words, as
// menus of languages do; the file the page saves, whose comments are English in every language;
// the keys by our names (LButton), which every language takes, each with its keycap's name where
// the language has one.
const notMessages = ["#language option:not([value=qps])", "#preview", "#key-list"];

let game;
before(() => {
  game = path.join(chromium.scratch, "folder", "game");
  mkdirSync(game, { recursive: true });
  for (const name of ["GTA5.exe", "dinput8.dll", "Quendril.asi"]) writeFileSync(path.join(game, name), "");
  writeFileSync(path.join(game, "Quendril.ini"), "[Settings]\r\nAnimation=7\r\nStrap=0x1B06D571\r\n[Keys]\r\nEquipStrap=F5\r\n");
});

// The page in the pseudo-language, with something shown in each of its parts.
async function usedPage(width) {
  const opened = await openPage("pseudo-" + width, { width, height: 900 });
  const { page } = opened;
  await chooseLanguage(page, "qps");
  await (await page.$("#open-folder")).uploadFile(game);
  await page.waitForSelector("#doctor-result:not([hidden])");
  await (await page.$("#open-file")).uploadFile(path.join(game, "Quendril.ini"));
  await page.waitForSelector("#check-result:not([hidden])");
  await page.click("#key-capture");
  await page.keyboard.press("F7");
  await page.type("#weapon-search", "pistl");
  return opened;
}

// The page's text as a player sees it, with its labels, but what notMessages leave aside.
const shownText = page => page.evaluate(exceptions => {
  for (const [selector] of exceptions) document.querySelectorAll(selector).forEach(e => { e.dataset.aside = e.textContent; e.textContent = ""; });
  const labels = [...document.querySelectorAll("[aria-label], [placeholder], [title]")]
    .filter(e => !exceptions.some(([selector]) => e.closest(selector)))
    .map(e => ["aria-label", "placeholder", "title"].map(name => e.getAttribute(name) ?? "").join("\n"));
  const text = document.title + "\n" + document.body.innerText + "\n" + labels.join("\n");
  document.querySelectorAll("[data-aside]").forEach(e => { e.textContent = e.dataset.aside; delete e.dataset.aside; });
  return text;
}, notMessages.map(selector => [selector]));

test("in the pseudo-language the page shows its messages alone, and nothing is cut off at 375 and 1280 pixels", async () => {
  for (const width of [375, 1280]) {
    const { page, errors } = await usedPage(width);
    const text = await shownText(page);
    const checked = spawnSync(process.env.QUENDRIL_CHECK_PSEUDO_TEXT, { input: text, encoding: "utf8" });
    assert.equal(checked.stdout, "", "at " + width + ":\n" + checked.stdout + "\nin:\n" + text);
    assert.equal(checked.status, 0, checked.stderr);
    assert.deepEqual(await clippedElements(page), [], "at " + width);
    assert.deepEqual(errors, []);
    await page.close();
  }
});
