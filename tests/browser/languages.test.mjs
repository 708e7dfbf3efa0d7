// configure.html in each language the helper speaks, chosen by the browser's languages and by the
// page's menu: every text in that language and filled in, the doctor's and check's answers shown
// anew on a change, and nothing cut off at 375 and 1280 pixels.
import { before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { useChromium } from "./chromium.mjs";
import { pathToFileURL } from "node:url";
import { chooseLanguage, clippedElements, languageOptions, onPage, pageFile, pageLanguages, text, toolJson } from "./configurePage.mjs";

const chromium = useChromium("quendril-languages-");
const { openPage } = onPage(chromium);

// A small game folder with a finding of each severity and launch options to copy, holding a
// settings file with a warning.
let game;
before(() => {
  game = path.join(chromium.scratch, "folder", "game");
  mkdirSync(game, { recursive: true });
  for (const name of ["GTA5.exe", "dinput8.dll", "Quendril.asi"]) writeFileSync(path.join(game, name), "");
  writeFileSync(path.join(game, "Quendril.ini"), "[Settings]\r\nAnimation=7\r\n");
});

// The page with the folder looked at and its settings file checked.
async function filledPage(name, viewport, languages) {
  const opened = await openPage(name, viewport, languages);
  await (await opened.page.$("#open-folder")).uploadFile(game);
  await opened.page.waitForSelector("#doctor-result:not([hidden])");
  await (await opened.page.$("#open-file")).uploadFile(path.join(game, "Quendril.ini"));
  await opened.page.waitForSelector("#check-result:not([hidden])");
  return opened;
}

// What the page shows of its own words: each element's own text, labels and placeholder.
const ownWords = page => page.evaluate(() => [...document.querySelectorAll("title, body :not(script)")].map(e => ({
  element: e.tagName + "#" + e.id + (e.dataset.text ? "[" + e.dataset.text + "]" : ""),
  text: [...e.childNodes].filter(n => n.nodeType === Node.TEXT_NODE).map(n => n.textContent).join(""),
  labels: ["aria-label", "placeholder", "title"].map(name => e.getAttribute(name) ?? "").join(" "),
  fromPage: e.matches("title, [data-text], [data-text-aria-label], [data-text-placeholder]"),
})));
// Words that other languages write as English does (German "Hotkey", French "Mode", Polish
// "problem", "info" and "ok" in several): a translation may keep them.
const sharedWithEnglish = new Set(["info", "ok", "problem", "Hotkey", "Hotkey:", "Hotkey {typed}",
                                   "Hotkey: {key}", "Hotkey: {key}.", "Mode {typed}"]);
// Words to translate: letters left once the placeholders are out.
const hasWords = text => /\p{L}/u.test(text.replace(/\{\w+\}/g, ""));

// What the doctor and check print, in the language, for the folder and file the page was given.
const doctorJson = code => toolJson(["doctor", ...languageOptions(code), "game"], path.dirname(game));
const checkJson = code => toolJson(["check", ...languageOptions(code), "Quendril.ini"], game);

test("the browser's languages choose the page's: the first the helper speaks, else English", async () => {
  const { page } = await openPage("languages");
  const languages = await pageLanguages(page);
  assert.ok(languages.includes("en"), languages.join());
  const cases = [
    [["tlh"], "en"],
    [["tlh", "en-GB"], "en"],
    ...languages.flatMap(code => [[[code.replace("_", "-")], code], [["tlh", code.replace("_", "-"), "en"], code]]),
  ];
  for (const [wanted, code] of cases) {
    const { page: shown, errors } = await openPage("languages-" + wanted.join(), undefined, wanted);
    assert.deepEqual(await shown.evaluate(() => [document.documentElement.lang, document.getElementById("language").value]),
                     [code.replace("_", "-"), code], wanted.join());
    assert.deepEqual(errors, []);
    await shown.close();
  }
});

test("in each language, by the browser's languages and by the menu, every text is in it and filled in", async () => {
  const { page: english } = await filledPage("in-english", undefined, ["en"]);
  const englishTexts = await english.evaluate(() => window.quendril.texts());
  const englishWords = await ownWords(english);
  const languages = await pageLanguages(english);
  for (const code of languages) {
    const { page, errors } = await filledPage("in-" + code, undefined, [code.replace("_", "-")]);
    const texts = await page.evaluate(() => window.quendril.texts());
    assert.deepEqual(Object.keys(texts), Object.keys(englishTexts), code);
    if (code !== "en") {
      const leftInEnglish = Object.keys(texts).filter(id => hasWords(englishTexts[id]) && texts[id] === englishTexts[id] &&
                                                            !sharedWithEnglish.has(englishTexts[id]));
      assert.deepEqual(leftInEnglish, [], code);
    }
    const words = await ownWords(page);
    const unfilled = words.filter(w => /\{\w+\}/.test(w.text + w.labels));
    assert.deepEqual(unfilled, [], code);
    if (code !== "en") {
      // The page's own elements, one for one with the English page's.
      const mine = words.filter(w => w.fromPage), theirs = englishWords.filter(w => w.fromPage);
      assert.equal(mine.length, theirs.length, code);
      const shared = w => [w.text, w.labels].every(t => !hasWords(t) || sharedWithEnglish.has(t.trim()));
      const same = mine.filter((w, at) => hasWords(theirs[at].text + theirs[at].labels) && !shared(theirs[at]) &&
                                          w.text + w.labels === theirs[at].text + theirs[at].labels);
      assert.deepEqual(same, [], code);
    }
    // The findings' severities, one of each, in the page's words.
    const severities = await page.$$eval("#doctor-findings li", items => items.map(i => [i.className, i.querySelector(".severity").textContent]));
    assert.deepEqual(new Set(severities.map(([kind]) => kind)), new Set(["ok", "problem", "warning", "info"]), code);
    assert.deepEqual(severities.filter(([kind, shown]) => shown !== texts["severity " + kind]), [], code);
    assert.equal(await text(page, "#doctor-summary"), doctorJson(code).summary, code);
    assert.equal(await text(page, "#check-summary"), checkJson(code).summary, code);

    // The same language chosen from an English page's menu: the same words, the doctor's and
    // check's answers given anew, and the choice kept over the browser's languages.
    const { page: menu } = await filledPage("menu-" + code, undefined, ["en"]);
    await chooseLanguage(menu, code);
    await menu.waitForFunction(summary => document.getElementById("doctor-summary").textContent === summary,
                               {}, doctorJson(code).summary);
    assert.deepEqual((await ownWords(menu)).filter(w => w.fromPage), words.filter(w => w.fromPage), code);
    assert.equal(await text(menu, "#check-summary"), checkJson(code).summary, code);
    await menu.evaluateOnNewDocument(() => Object.defineProperty(navigator, "languages", { get: () => ["tlh"] }));
    await menu.reload();
    await menu.waitForSelector("body[data-ready=true]");
    assert.equal(await menu.$eval("#language", e => e.value), code);
    await menu.evaluate(() => localStorage.removeItem("quendril-language"));
    await menu.close();
    assert.deepEqual(errors, []);
    await page.close();
  }
});

// German and French make the longest words, Russian too, Chinese breaks no word at spaces; with
// only English, English.
test("at 375 and 1280 pixels, in German, Russian and Chinese, nothing is cut off", async () => {
  const { page } = await openPage("widths");
  const languages = (await pageLanguages(page)).filter(code => ["de", "ru", "zh_Hans"].includes(code));
  for (const code of languages.length > 0 ? languages : ["en"]) {
    for (const width of [375, 1280]) {
      const { page: shown } = await filledPage("width-" + code + "-" + width, { width, height: 900 }, [code.replace("_", "-")]);
      await shown.screenshot({ path: path.join(chromium.scratch, "configure-" + code + "-" + width + ".png"), fullPage: true });
      assert.deepEqual(await clippedElements(shown), [], code + " at " + width);
      assert.equal(await shown.evaluate(() => document.documentElement.scrollWidth), width, code);
      const whole = await shown.$eval("#doctor-findings .command code", e => e.scrollWidth <= e.clientWidth);
      assert.ok(whole, code + " at " + width + ": the launch options cut");
      await shown.close();
    }
  }
});

// A browser without DecompressionStream inflates the page's parts with the page's own inflater:
// the same module, the same languages and the same words in each.
test("without DecompressionStream the page answers alike, in every language", async () => {
  const { page: usual } = await openPage("with-decompression");
  const languages = await pageLanguages(usual);
  const page = await chromium.browser.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  await page.evaluateOnNewDocument(() => { delete window.DecompressionStream; });
  await page.goto(pathToFileURL(pageFile).href);
  await page.waitForSelector("body[data-ready=true]");
  assert.equal(await page.evaluate(() => typeof DecompressionStream), "undefined");
  assert.deepEqual(await pageLanguages(page), languages);
  for (const code of languages) {
    await chooseLanguage(usual, code);
    await chooseLanguage(page, code);
    assert.deepEqual(await page.evaluate(() => window.quendril.texts()),
                     await usual.evaluate(() => window.quendril.texts()), code);
  }
  assert.deepEqual(await page.evaluate(() => window.quendril.hash("WEAPON_PISTOL")),
                   await usual.evaluate(() => window.quendril.hash("WEAPON_PISTOL")));
  assert.deepEqual(errors, []);
  await page.close();
  await usual.close();
});

// The Combat Pistol's name in each of the game's thirteen languages, from the game's own names
// (gamedata/weapon-names.tsv), by the codes of the helper's languages.
function combatPistolNames() {
  const rows = readFileSync(new URL("../../gamedata/weapon-names.tsv", import.meta.url), "utf8")
    .split("\n").filter(line => line && !line.startsWith("#")).map(line => line.split("\t"));
  const row = rows.find(cells => cells[0] === "WEAPON_COMBATPISTOL");
  return rows[0].slice(1).map((column, at) => [column === "es_MX" ? "es_419" : column, row[at + 1]]);
}

test("the weapon search finds a weapon by its name in each of the game's languages, and names it in the page's", async () => {
  const { page, errors } = await openPage("weapon names");
  const offered = await pageLanguages(page);
  const names = combatPistolNames();
  assert.equal(names.length, 13);
  for (const [code, name] of names) {
    // In the page's language where the page speaks it; any language's name is taken in any.
    const language = offered.includes(code) ? code : "en";
    await chooseLanguage(page, language);
    await page.$eval("#weapon-search", (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, name);
    const listed = await page.$$eval("#weapon-list li", items => items.map(i => [Number(i.dataset.hash), i.textContent]));
    assert.equal(listed[0]?.[0], 1593441988, code + " " + name);
    const english = language === "en" || name === "Combat Pistol";
    assert.equal(listed[0][1], (english ? "Combat Pistol" : toolJson(["hash", "--lang", language, name]).nameSaid) +
                 " – WEAPON_COMBATPISTOL (1593441988)", code);
    if (!english) assert.ok(listed[0][1].startsWith(name), listed[0][1]);
    assert.match(await text(page, "#weapon-chosen"), /^1593441988 /, code);
  }
  assert.deepEqual(errors, []);
});
