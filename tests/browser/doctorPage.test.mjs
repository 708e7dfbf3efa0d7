// The doctor on configure.html in the system's headless Chromium: the game folders of the
// doctor's tests picked as a player picks them, against quendril-ini doctor --json.
import { before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { cpSync, mkdirSync, readdirSync, renameSync, rmSync, statSync } from "node:fs";
import path from "node:path";
import { useChromium } from "./chromium.mjs";
import { chooseLanguage, onPage, pageLanguages, text, tool, toolJson } from "./configurePage.mjs";

const chromium = useChromium("quendril-doctor-page-");
const { openPage } = onPage(chromium);
// The doctor's folders, written once for the tests below: one holds 60,000 files.
let folders;
before(() => {
  folders = path.join(chromium.scratch, "doctor");
  execFileSync(process.env.QUENDRIL_DOCTOR_FOLDERS_WRITER, [folders]);
});

// The languages the helper speaks, each of which the page's menu must offer: "en,zh_Hans,ru".
const helperLanguages = (process.env.QUENDRIL_PAGE_LANGUAGES ?? "en").split(",");

const cannotTell = " Whether some are one file under two names (a folder linked to another) cannot be " +
  "told here, from their names, sizes and times: quendril-ini doctor tells.";

// Every file or every folder below a game folder, as "game/..." paths.
const found = (game, type) => readdirSync(game, { recursive: true, withFileTypes: true })
  .filter(entry => type === "d" ? entry.isDirectory() : entry.isFile())
  .map(entry => "game/" + path.relative(game, path.join(entry.path, entry.name)));

// A picker of its own, holding the game folder as a player picks it; it leaves empty folders out,
// which a folder dropped on the page lists. Remove it once read: a page that keeps every picker,
// and its files, stalls Chromium for seconds.
async function picked(page, game) {
  const picker = await page.evaluateHandle(() => document.body.appendChild(
    Object.assign(document.createElement("input"), { type: "file", webkitdirectory: true })));
  await picker.uploadFile(game);
  // Chromium takes seconds to list 60,000 picked files, and several times as long on a machine
  // busy with the other tests: the wait is bounded by the test's own limit, not by 30 s.
  await page.waitForFunction((input, count) => input.files.length === count, { timeout: 240_000 }, picker,
                             found(game, "f").length);
  return picker;
}

// The doctor on the page: every test folder of the doctor, picked as a player picks it, gives
// exactly what quendril-ini doctor --json prints for it, in every language of the page's menu.
// A language changes the words, never the listing: each folder is picked once and told in every
// language, and what one language gets wrong is reported with what every other does.
test("window.quendril.doctor gives what quendril-ini doctor --json prints, for every doctor folder, in every language", async () => {
  const { page, errors } = await openPage("doctor");
  const languages = await pageLanguages(page);
  const failures = helperLanguages.filter(code => !languages.includes(code)).map(code => code + ": not in the page's menu");
  const names = readdirSync(folders).sort();
  assert.ok(names.length > 40);
  // What quendril-ini doctor --json prints for each folder in each language: {name: {code: answer}}.
  const answers = JSON.parse(execFileSync(process.env.QUENDRIL_DOCTOR_ANSWERS, [folders, ...languages],
                                          { encoding: "utf8", maxBuffer: 1 << 28 }));
  const pageFixes = Object.fromEntries(languages.map(code => [code, 0]));
  for (const name of names) {
    const game = path.join(folders, name, "game");
    const picker = await picked(page, game);
    const subfolders = ["game", ...found(game, "d")].map(p => ({ path: p, folder: true, written: Math.floor(statSync(path.join(folders, name, p)).mtimeMs) }));
    for (const language of languages) {
      try {
        await chooseLanguage(page, language);
        const inPage = await page.evaluate((input, extra) => window.quendril.doctor([...input.files, ...extra]), picker, subfolders);
        const expected = answers[name][language];
        // A fix that gives a command gives, on the page, the page's own way: the form, the picker.
        for (const [at, told] of expected.findings.entries()) {
          const shown = inPage.findings[at];
          if (shown?.id === told.id && shown.fix !== told.fix && /quendril-ini/.test(told.fix ?? "")) {
            assert.doesNotMatch(shown.fix, /quendril-ini|"/);
            if (language === "en") assert.match(shown.fix, /the form below and its Save|drop it on this page/);
            // The finding as told holds the page's fix where the command line's holds its own.
            assert.ok(shown.told.endsWith(shown.fix), shown.told);
            shown.fix = told.fix;
            shown.told = told.told;
            ++pageFixes[language];
          }
        }
        // The browser gives no file's identity: where two copies may be one file under two names,
        // the page says so. The command line, which can tell, gives the same finding without the
        // note, or none for one file.
        const duplicate = expected.findings.find(f => f.id === "plugin-duplicate");
        const unsure = inPage.findings.find(f => f.id === "plugin-duplicate" && f.message !== duplicate?.message);
        if (unsure) {
          if (language === "en") assert.ok(unsure.message.endsWith(cannotTell), unsure.message);
          if (duplicate && language === "en") assert.equal(unsure.message, duplicate.message + cannotTell);
          // In another language, the note in its words after the command line's.
          else if (duplicate) assert.ok(unsure.message.startsWith(duplicate.message), unsure.message);
          if (duplicate) {
            assert.ok(unsure.told.includes(unsure.message), unsure.told);
            unsure.message = duplicate.message;
            unsure.told = duplicate.told;
          }
          else inPage.findings.splice(inPage.findings.indexOf(unsure), 1);
        }
        assert.deepEqual(inPage, expected);
      } catch (error) {
        failures.push(name + " in " + language + ": " + error.message);
      }
    }
    await picker.evaluate(input => input.remove());
    await picker.dispose();
  }
  // The menu's choice is remembered: the tests after this one speak English again.
  await chooseLanguage(page, "en");
  for (const [code, fixes] of Object.entries(pageFixes)) {
    if (fixes === 0) failures.push(code + ": no folder gave a fix with a command");
  }
  assert.equal(failures.length, 0, failures.length + " failures:\n\n" + failures.join("\n\n"));
  assert.deepEqual(errors, []);
});

test("a game folder picked on the page shows the doctor's findings", async () => {
  const { page } = await openPage("doctor-shown");
  await (await page.$("#open-folder")).uploadFile(path.join(folders, "EnhancedNeverLoadsDinput8", "game"));
  await page.waitForSelector("#doctor-result:not([hidden])");
  const findings = await page.$$eval("#doctor-findings li", items => items.map(i => i.textContent));
  assert.ok(findings.some(f => /^problem dinput8\.dll: the only ASI loader here is one that Enhanced never loads.*\[loader-wrong-edition\]$/.test(f)), findings.join("\n"));
  const told = JSON.parse(spawnSync(tool, ["doctor", "--json", "game"],
    { cwd: path.join(folders, "EnhancedNeverLoadsDinput8"), encoding: "utf8" }).stdout);
  assert.equal(await text(page, "#doctor-heading-line"), told.heading);
  assert.equal(await text(page, "#doctor-summary"), told.summary);
  assert.match(told.summary, /^1 problem and 1 warning: fix them from the top, beginning with dinput8\.dll \[loader-wrong-edition\]\.$/);
});

// A folder dragged onto the page as a player drags one, through Chromium's own drop. Headless
// Chromium gives the page the folder's entry, but its reader rejects ("EncodingError: A URI
// supplied to the API was malformed"), since a drop made through the DevTools protocol registers
// no file system for it; either way the page answers under "Check your game folder", and the
// button reads the same folder afterwards.
test("a folder dragged onto the page answers under Check your game folder", async () => {
  const { page, errors } = await openPage("doctor-dragged");
  const game = path.join(folders, "EnhancedNeverLoadsDinput8", "game");
  const session = await page.createCDPSession();
  const data = { items: [], files: [game], dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"]) {
    await session.send("Input.dispatchDragEvent", { type, x: 100, y: 100, data });
  }
  await page.waitForFunction(() => document.getElementById("doctor-error").textContent !== "" ||
                                   !document.getElementById("doctor-result").hidden);
  const listed = await page.$eval("#doctor-result", e => !e.hidden);
  if (listed) {
    assert.match(await text(page, "#doctor-summary"), /beginning with dinput8\.dll \[loader-wrong-edition\]/);
  } else {
    assert.match(await text(page, "#doctor-error"), /^The page could not read the folder you dropped, game \(\w+Error: .+\)\. Your browser did not let the page list it: pick the folder with the “Choose folder” button above instead\.$/);
    assert.equal(await text(page, "#status"), await text(page, "#doctor-error"));
  }
  assert.equal(await text(page, "#folder-chosen"), "game (dropped on the page)");
  await (await page.$("#open-folder")).uploadFile(game);
  await page.waitForSelector("#doctor-result:not([hidden])");
  assert.equal(await text(page, "#doctor-error"), "");
  assert.match(await text(page, "#doctor-summary"), /beginning with dinput8\.dll \[loader-wrong-edition\]/);
  assert.match(await text(page, "#folder-chosen"), /^game \(\d+ files\)$/);
  // A folder without files, which the picker gives as nothing at all.
  const empty = path.join(chromium.scratch, "empty-game");
  mkdirSync(empty);
  await (await page.$("#open-folder")).uploadFile(empty);
  await page.waitForFunction(() => document.getElementById("doctor-error").textContent !== "");
  assert.match(await text(page, "#doctor-error"), /^The folder you picked holds no files, .*GTA5_Enhanced\.exe\.$/);
  // A folder was chosen: not "No folder chosen yet", nor the folder before.
  assert.equal(await text(page, "#folder-chosen"), "");
  assert.equal(await page.$eval("#doctor-result", e => e.hidden), true);
  assert.deepEqual(errors, []);
});

// Folders whose listing or files fail as a browser may fail them, put in place of the dropped
// entry: each failure is said, with the rest of the folder still looked at when there is a rest.
test("a dropped folder whose listing or files fail, and a file gone before it is read, say what could not be read and what to do", async () => {
  const { page, errors } = await openPage("doctor-failing");
  const encoding = "EncodingError: A URI supplied to the API was malformed";
  const cases = [
    // name, the folder's stand-in (see below), the error shown, the files that were not read
    ["the folder's reader rejects", { reader: "EncodingError" },
     new RegExp("^The page could not read the folder you dropped, game \\(" + encoding + "\\)\\. .*“Choose folder” button above instead\\.$"), null],
    ["the folder gives no reader", { reader: "throws" },
     /^The page could not read the folder you dropped, game \(TypeError: no reader\)\. /, null],
    ["the second batch of the folder rejects", { reader: "second" }, null,
     new RegExp("^Not read, so left out of what is said above: game \\(" + encoding + "\\)\\. To have everything read, pick the folder with the “Choose folder” button above instead\\.$")],
    ["a subfolder and a file cannot be read", { subfolder: "EncodingError", file: "NotReadableError" }, null,
     /^Not read, so left out of what is said above: game\/ScriptHookV\.log \(NotReadableError: gone\) and game\/mods \(EncodingError: .*\)\. To have everything read, /],
  ];
  for (const [name, fails, error, unread] of cases) {
    await page.evaluate(fails => {
      const problem = name => name === "throws" ? new TypeError("no reader")
        : new DOMException(name === "NotReadableError" ? "gone" : "A URI supplied to the API was malformed", name === "second" ? "EncodingError" : name);
      const metadata = done => done({ modificationTime: new Date(1700000000000) });
      const file = (fullPath, fail) => ({
        isFile: true, isDirectory: false, name: fullPath.split("/").pop(), fullPath, getMetadata: metadata,
        file: (done, failed) => fail ? failed(problem(fail)) : done(new File(["x"], fullPath.split("/").pop())),
      });
      const folder = (fullPath, children, fail) => ({
        isFile: false, isDirectory: true, name: fullPath.split("/").pop(), fullPath, getMetadata: metadata,
        createReader: () => {
          if (fail === "throws") throw problem(fail);
          let batches = 0;
          return { readEntries: (done, failed) => {
            batches += 1;
            if (fail && (fail !== "second" || batches === 2)) failed(problem(fail));
            else done(batches === 1 ? children : []);
          } };
        },
      });
      const root = folder("/game", [file("/game/GTA5_Enhanced.exe"), file("/game/ScriptHookV.log", fails.file),
                                    folder("/game/mods", [file("/game/mods/a.rpf")], fails.subfolder)], fails.reader);
      DataTransferItem.prototype.webkitGetAsEntry = () => root;
      document.getElementById("doctor-error").textContent = "";
      document.getElementById("doctor-result").hidden = true;
    }, fails);
    const session = await page.createCDPSession();
    const data = { items: [{ mimeType: "text/plain", data: "game" }], files: [path.join(folders, "EnhancedNeverLoadsDinput8", "game", "dinput8.dll")], dragOperationsMask: 1 };
    for (const type of ["dragEnter", "dragOver", "drop"]) await session.send("Input.dispatchDragEvent", { type, x: 100, y: 100, data });
    await page.waitForFunction(() => document.getElementById("doctor-error").textContent !== "" ||
                                     !document.getElementById("doctor-result").hidden);
    if (error) {
      assert.match(await text(page, "#doctor-error"), error, name);
      assert.equal(await page.$eval("#doctor-result", e => e.hidden), true, name);
      assert.equal(await text(page, "#doctor-unread"), "", name);
    } else {
      assert.equal(await text(page, "#doctor-error"), "", name);
      assert.match(await text(page, "#doctor-heading-line"), /^Game folder game:/, name);
      assert.match(await text(page, "#doctor-unread"), unread, name);
    }
  }
  // A file gone or changed between the listing and its reading, which the browser refuses to read.
  const gone = await page.evaluate(() => window.quendril.doctor([
    { path: "game", folder: true, written: null },
    { path: "game/GTA5.exe", file: { size: 4096, lastModified: 0,
      slice: () => ({ arrayBuffer: () => Promise.reject(new DOMException("gone", "NotReadableError")) }) } }]));
  assert.match(gone.error, /^The page could not read game\/GTA5\.exe \(NotReadableError: gone\): .*Pick the folder again with the “Choose folder” button\.$/);
  assert.deepEqual(errors, []);
});

// A copy of a doctor folder, scratch/NAME/game, its times kept, changed by change(game).
function folderCopy(from, name, change) {
  const game = path.join(chromium.scratch, name, "game");
  cpSync(path.join(folders, from, "game"), game, { recursive: true, preserveTimestamps: true });
  change(game);
  return game;
}
// The game folder's own entry, with its time, as a dropped folder gives it.
const gameEntry = game => ({ path: "game", folder: true, written: Math.floor(statSync(game).mtimeMs) });

// A picked name that the browser holds with a lone surrogate, which no UTF-8 spells: the module
// reads it as U+FFFD, and the page reads the file by its place in the listing, so the doctor
// says what quendril-ini says of the file of that name.
test("a picked file whose name holds a lone surrogate is read as quendril-ini reads it", async () => {
  const { page, errors } = await openPage("doctor-surrogate");
  const game = folderCopy("EnhancedUnderUltimateLoaderAsWinmm", "surrogate",
                          game => renameSync(path.join(game, "Quendril.asi"), path.join(game, "Quendril\uFFFD.asi")));
  const picker = await picked(page, game);
  const inPage = await page.evaluate((input, root) => {
    const files = [...input.files];
    const plugin = files.find(file => file.name === "Quendril\uFFFD.asi");
    return window.quendril.doctor([root, ...files.filter(file => file !== plugin),
                                   { path: "game/Quendril\uD800.asi", file: plugin }]);
  }, picker, gameEntry(game));
  await picker.evaluate(input => input.remove());
  assert.deepEqual(inPage, toolJson(["doctor", "game"], path.dirname(game)));
  assert.ok(inPage.findings.some(f => f.id === "plugin-found" && f.file === "Quendril\uFFFD.asi"), JSON.stringify(inPage));
  assert.deepEqual(errors, []);
});

// A chain of folders d/d/d/..., a copy of the plug-in in each from the third on: the doctor lists
// three levels of folders, so it sees the copy in d/d/d alone. A dropped folder is walked exactly
// that deep, through Chromium's own drop, its entries made over the picked files; and a picked
// chain of 5,000 levels is looked at as that of eight, its deeper names never read.
test("a dropped folder is walked as deep as the doctor reads, and a chain of 5,000 folders is looked at as a short one", async () => {
  const { page, errors } = await openPage("doctor-deep");
  const game = folderCopy("PluginInTheZipsFolder", "deep", game => {
    const plugin = path.join(game, "Quendril-1.0.0-win64", "Quendril.asi");
    for (let level = 3; level <= 8; ++level) {
      const folder = path.join(game, ...Array(level).fill("d"));
      mkdirSync(folder, { recursive: true });
      cpSync(plugin, path.join(folder, "Quendril.asi"), { preserveTimestamps: true });
    }
    rmSync(path.dirname(plugin), { recursive: true });
  });
  const expected = toolJson(["doctor", "game"], path.dirname(game));
  assert.ok(expected.findings.some(f => f.id === "plugin-in-subfolder" && /^d.d.d.Quendril\.asi$/.test(f.file)), JSON.stringify(expected));
  const times = Object.fromEntries(["game", ...found(game, "d")].map(
    p => [p, Math.floor(statSync(path.join(path.dirname(game), p)).mtimeMs)]));
  const picker = await picked(page, game);
  // The picked files as a dropped folder's entries, each folder noting that its reader was made.
  await page.evaluate((input, times) => {
    window.readersMade = [];
    const metadata = path => done => done({ modificationTime: new Date(times[path]) });
    const folders = new Map();
    const folderAt = path => {
      if (!folders.has(path)) {
        const children = [];
        folders.set(path, { children, entry: {
          isFile: false, isDirectory: true, name: path.split("/").pop(), fullPath: "/" + path, getMetadata: metadata(path),
          createReader: () => {
            window.readersMade.push(path);
            let given = false;
            return { readEntries: done => { done(given ? [] : children); given = true; } };
          },
        } });
        if (path.includes("/")) folderAt(path.slice(0, path.lastIndexOf("/"))).children.push(folders.get(path).entry);
      }
      return folders.get(path);
    };
    for (const file of input.files) {
      const path = file.webkitRelativePath;
      folderAt(path.slice(0, path.lastIndexOf("/"))).children.push({
        isFile: true, isDirectory: false, name: file.name, fullPath: "/" + path, file: done => done(file) });
    }
    const root = folderAt("game").entry;
    DataTransferItem.prototype.webkitGetAsEntry = () => root;
    const doctor = window.quendril.doctor;
    window.quendril.doctor = (...args) => (window.doctorAnswer = doctor(...args));
  }, picker, times);
  const session = await page.createCDPSession();
  const data = { items: [{ mimeType: "text/plain", data: "game" }], files: [path.join(game, "GTA5.exe")], dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"]) await session.send("Input.dispatchDragEvent", { type, x: 100, y: 100, data });
  await page.waitForFunction(() => document.getElementById("doctor-error").textContent !== "" ||
                                   !document.getElementById("doctor-result").hidden);
  assert.equal(await text(page, "#doctor-error"), "");
  assert.deepEqual(await page.evaluate(() => window.doctorAnswer), expected);
  assert.deepEqual((await page.evaluate(() => window.readersMade)).sort(), ["game", "game/d", "game/d/d", "game/d/d/d"]);
  // The same folder picked, with the chain going on below: what lies past the doctor's depth is
  // left out before the module is asked anything.
  const deep = await page.evaluate((input, times) => {
    const files = [...input.files];
    const plugin = files.find(file => file.name === "Quendril.asi");
    for (let level = 9; level <= 5000; ++level) files.push({ path: "game/" + "d/".repeat(level) + "Quendril.asi", file: plugin });
    const folders = Object.entries(times).map(([path, written]) => ({ path, folder: true, written }));
    return window.quendril.doctor([...folders, ...files]);
  }, picker, times);
  await picker.evaluate(input => input.remove());
  assert.deepEqual(deep, expected);
  assert.deepEqual(errors, []);
});

// The findings for the eye, at 375 pixels in both colour schemes: the severity labels readable
// (at least 4.5:1 against what is behind them), the launch options whole, with no part of them
// scrolled out of sight, and the Copy button below them.
test("the findings read at 375 pixels in both colour schemes, with the launch options to copy", async () => {
  const { page, errors } = await openPage("doctor-narrow", { width: 375, height: 800 });
  await (await page.$("#open-folder")).uploadFile(path.join(folders, "EnhancedNeverLoadsDinput8", "game"));
  await page.waitForSelector("#doctor-result:not([hidden])");
  for (const scheme of ["light", "dark"]) {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    const contrasts = await page.evaluate(() => {
      const rgb = text => text.match(/[\d.]+/g).map(Number);
      const luminance = ([r, g, b]) => [r, g, b].map(v => v / 255)
        .map(v => v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4)
        .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
      const behind = element => {
        for (let e = element; e; e = e.parentElement) {
          const colour = rgb(getComputedStyle(e).backgroundColor);
          if (colour.length < 4 || colour[3] > 0) return colour;
        }
        return [255, 255, 255];
      };
      return Object.fromEntries([...document.querySelectorAll("#doctor-findings li:is(.problem, .warning) .severity")].map(e => {
        const [a, b] = [luminance(rgb(getComputedStyle(e).color)), luminance(behind(e))];
        return [e.textContent, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)];
      }));
    });
    assert.deepEqual(Object.keys(contrasts).sort(), ["problem", "warning"], scheme);
    for (const [label, ratio] of Object.entries(contrasts)) assert.ok(ratio >= 4.5, scheme + " " + label + ": " + ratio);
  }
  const wine = toolJson(["doctor", "game"], path.join(folders, "EnhancedNeverLoadsDinput8"))
    .findings.find(f => f.id === "wine-override");
  const expected = wine.launchOptions;
  assert.ok(wine.fix.endsWith(" put: " + expected), wine.fix);
  const shown = await page.$eval("#doctor-findings li.info .command code", e => ({
    text: e.textContent,
    inside: e.closest("section").getBoundingClientRect().right >= e.getBoundingClientRect().right,
    whole: e.scrollWidth <= e.clientWidth,
    buttonBelow: e.nextElementSibling.getBoundingClientRect().top >= e.getBoundingClientRect().bottom }));
  assert.equal(shown.text, expected);
  assert.ok(shown.inside);
  // Not cut to "WINEDLLOVERRIDES=" beside the button.
  assert.ok(shown.whole && shown.buttonBelow, JSON.stringify(shown));
  // The copy read back, with the browser's leave to read the clipboard, which a page is not given.
  const browserSession = await chromium.browser.target().createCDPSession();
  await browserSession.send("Browser.setPermission", { permission: { name: "clipboard-read" }, setting: "granted" });
  await page.click("#doctor-findings li.info .command button");
  await page.waitForFunction(() => /^(Copied|The browser would not copy)/.test(document.getElementById("status").textContent));
  const copied = await page.evaluate(() => document.getElementById("status").textContent.startsWith("Copied")
    ? navigator.clipboard.readText() : getSelection().toString());
  assert.equal(copied, expected);
  assert.deepEqual(errors, []);
});
