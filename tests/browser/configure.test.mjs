// configure.html in the system's headless Chromium: real key presses, mouse buttons and clicks;
// the file it saves compared byte for byte with what `quendril-ini new` writes; and the helper's
// own code inside it, compiled to WebAssembly, compared with the helper on the INI corpus.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { useChromium } from "./chromium.mjs";
import { onPage, pageFile, text, toolJson } from "./configurePage.mjs";

const corpusWriter = process.env.QUENDRIL_INI_CORPUS_WRITER;
const chromium = useChromium("quendril-page-");
const { openPage, save, writtenByTool } = onPage(chromium);


test("the defaults save the file that quendril-ini new writes, with no network use", async () => {
  const opened = await openPage("defaults");
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("defaults", []));
  assert.equal(await text(opened.page, "#preview"), saved.toString("latin1"));
  // The WebAssembly comes from inside the page, as a data: address.
  assert.deepEqual(opened.requests.filter(url => !/^(file|blob|data):/.test(url)), []);
  assert.deepEqual(opened.errors, []);
  // One file: nothing fetched from elsewhere, not even the WebAssembly.
  const html = readFileSync(pageFile, "latin1");
  assert.doesNotMatch(html, /(src|href)\s*=\s*["']?(https?:|\/\/|[^"'#>\s]+\.(js|wasm|css))/i);
  assert.doesNotMatch(html, /\.wasm["']/);
});

test("a pressed key, a mode click and a searched weapon, with the choices announced", async () => {
  const opened = await openPage("keyboard");
  const { page } = opened;
  await page.click("#mode-2");
  await page.click("#key-capture");
  await page.keyboard.press("F5");
  assert.equal(await text(page, "#key-chosen"), "116 (F5)");
  assert.equal(await text(page, "#status"), "Hotkey: 116 (F5).");
  await page.type("#weapon-search", "combat pis");
  const shown = await page.$$eval("#weapon-list li", items => items.map(i => i.textContent));
  assert.deepEqual(shown, ["Combat Pistol – WEAPON_COMBATPISTOL (1593441988)"]);
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("keyboard", ["--mode", "2", "--key", "F5", "--weapon", "WEAPON_COMBATPISTOL"]));
  assert.equal(await page.$eval("#modes", e => e.tagName + ":" + e.querySelector("legend").textContent), "FIELDSET:What the hotkey does");
  assert.deepEqual(opened.errors, []);
});

test("a mouse side button, a right-hand modifier, Numpad Enter and a typed hash", async () => {
  const opened = await openPage("mouse");
  const { page } = opened;
  await page.click("#mode-3");
  await page.click("#key-capture");
  await page.keyboard.press("NumpadEnter");
  assert.equal(await text(page, "#key-chosen"), "13 (Enter)");
  await page.click("#key-capture");
  await page.keyboard.press("ControlRight");
  assert.equal(await text(page, "#key-chosen"), "163 (RCtrl)");
  await page.click("#key-capture");
  const box = await (await page.$("#key-section")).boundingBox();
  await page.mouse.move(box.x + 10, box.y + 10);
  await page.mouse.down({ button: "back" });
  await page.mouse.up({ button: "back" });
  assert.equal(await text(page, "#key-chosen"), "5 (XButton1)");
  await page.type("#weapon-search", "0x99AEEB3B");
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("mouse", ["--mode", "3", "--key", "XButton1", "--weapon", "0x99AEEB3B"]));
  assert.match(saved.toString("latin1"), /WEAPON_PISTOL50/);
  assert.deepEqual(opened.errors, []);
});

// A key pressed as Chromium reports it on a layout: where it sits (code), what it types (key) and
// its virtual-key code.
async function pressOnLayout(session, code, key, keyCode, numpad = false) {
  const printable = [...key].length === 1;
  const event = { code, key, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, location: numpad ? 3 : 0,
                  ...(printable ? { text: key, unmodifiedText: key } : {}) };
  await session.send("Input.dispatchKeyEvent", { type: printable ? "keyDown" : "rawKeyDown", ...event });
  await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
}

// The keydown events Chromium sends for a key on each layout (on Windows, keyCode is the
// virtual-key code), and the EquipStrap each saves: the key's code on the player's layout, not
// the place of the key on a US keyboard. A key that types a character is named by it, never by
// our name for its code, which is that of a US key (186 is Semicolon; on QWERTZ it types ü).
test("a key pressed on any keyboard layout saves the code that layout gives it", async () => {
  const { page, errors } = await openPage("layouts");
  const session = await page.createCDPSession();
  const cases = [
    // layout, code, key, keyCode, numpad, EquipStrap saved, what the page says
    ["US", "KeyA", "a", 65, false, 65, /^Key pressed: the key that types \u201ca\u201d\. .*code 65,/],
    ["US", "Minus", "-", 189, false, 189, /types \u201c-\u201d\. .*code 189,/],
    ["US", "ShiftRight", "Shift", 16, false, 161, /^Key pressed: RShift\. .*code 161,/],
    ["US", "ControlLeft", "Control", 17, false, 162, /^Key pressed: LCtrl\. .*code 162,/],
    ["US", "AltRight", "Alt", 18, false, 165, /^Key pressed: RAlt\. .*code 165,/],
    ["US", "NumpadEnter", "Enter", 13, true, 13, /both Enter keys/],
    ["AZERTY", "KeyQ", "a", 65, false, 65, /types \u201ca\u201d\. .*code 65,/],
    ["AZERTY", "KeyW", "z", 90, false, 90, /types \u201cz\u201d\. .*code 90,/],
    ["AZERTY", "Semicolon", "m", 77, false, 77, /types \u201cm\u201d\. .*code 77,/],
    ["AZERTY", "Digit1", "&", 49, false, 49, /types \u201c&\u201d\. .*code 49,/],
    ["QWERTZ", "KeyY", "z", 90, false, 90, /types \u201cz\u201d\. .*code 90,/],
    ["QWERTZ", "KeyZ", "y", 89, false, 89, /types \u201cy\u201d\. .*code 89,/],
    ["QWERTZ", "Minus", "\u00df", 219, false, 219, /types \u201c\u00df\u201d\. .*code 219,/],
    ["QWERTZ", "BracketLeft", "\u00fc", 186, false, 186, /types \u201c\u00fc\u201d\. .*code 186,/],
    ["QWERTZ", "AltRight", "AltGraph", 18, false, 165, /^Key pressed: RAlt\. .*code 165,/],
    ["QWERTZ", "Backquote", "Dead", 220, false, 220, /^Key pressed: a dead key \(one that marks the next letter\)\. .*code 220,/],
    ["Russian", "KeyA", "\u0444", 65, false, 65, /types \u201c\u0444\u201d\. .*code 65,/],
    ["Russian", "Semicolon", "\u0436", 186, false, 186, /types \u201c\u0436\u201d\. .*code 186,/],
    ["NumLock on", "Numpad1", "1", 97, true, 97, /types \u201c1\u201d\. .*code 97,/],
    ["NumLock off", "Numpad1", "End", 35, true, 35, /^Key pressed: End\. .*code 35,.*NumLock on.*97 \(Numpad1\)/],
    ["NumLock off", "NumpadDecimal", "Delete", 46, true, 46, /^Key pressed: Delete\. .*code 46,.*NumLock on.*110 \(Decimal\)/],
  ];
  const press = (code, key, keyCode, numpad) => pressOnLayout(session, code, key, keyCode, numpad);
  for (const [layout, code, key, keyCode, numpad, saved, said] of cases) {
    const what = layout + " " + code + " " + key;
    await page.click("#key-capture");
    await press(code, key, keyCode, numpad);
    assert.match(await text(page, "#preview"), new RegExp("\r\nEquipStrap=" + saved + "\r\n"), what);
    assert.match(await text(page, "#key-pressed"), said, what);
    assert.equal(await text(page, "#key-capture"), "Press a key or mouse button…", what);
    if ([...key].length === 1) {
      const named = "the key that types \u201c" + key + "\u201d, code " + saved;
      assert.equal(await text(page, "#key-chosen"), named, what);
      assert.equal(await text(page, "#status"), "Hotkey: " + named + ".", what);
      assert.doesNotMatch(await text(page, "#key-pressed"), /Semicolon|LeftBracket|Minus/, what);
    }
    if (key === "Dead") {
      assert.equal(await text(page, "#key-chosen"), "a dead key (one that marks the next letter), code " + saved, what);
    }
  }
  // A key that a layout gives no code of its own (an input method's, or one the browser cannot
  // map) leaves the hotkey as it was, says why, and goes on listening.
  for (const [code, key, keyCode] of [["KeyA", "Process", 229], ["IntlRo", "Unidentified", 0]]) {
    await page.click("#key-capture");
    await press(code, key, keyCode, false);
    assert.match(await text(page, "#preview"), /\r\nEquipStrap=46\r\n/, code);
    assert.match(await text(page, "#key-pressed"), new RegExp("has no code of its own on your keyboard layout \\(your browser reports " + keyCode + "\\)"), code);
    assert.equal(await text(page, "#key-capture"), "Listening: press the hotkey…", code);
    await page.keyboard.press("Escape");
  }
  assert.deepEqual(errors, []);
});

// In the player's language the key stands after a colon, where no language inflects it.
test("the Ü key of a German keyboard and the Ж key of a Russian one, named in the page's language", async () => {
  const cases = [
    ["de", "BracketLeft", "\u00fc", 186, "Gedr\u00fcckte Taste: die Taste f\u00fcr \u201e\u00fc\u201c. Auf deinem Tastaturlayout hat sie den Code 186; diesen sieht das Spiel.",
     "die Taste f\u00fcr \u201e\u00fc\u201c, Code 186"],
    ["ru", "Semicolon", "\u0436", 186, "\u0412\u044b \u043d\u0430\u0436\u0430\u043b\u0438 \u043a\u043b\u0430\u0432\u0438\u0448\u0443, \u043a\u043e\u0442\u043e\u0440\u0430\u044f \u0432\u0432\u043e\u0434\u0438\u0442 \u00ab\u0436\u00bb. \u0412 \u0432\u0430\u0448\u0435\u0439 \u0440\u0430\u0441\u043a\u043b\u0430\u0434\u043a\u0435 \u0443 \u044d\u0442\u043e\u0439 \u043a\u043b\u0430\u0432\u0438\u0448\u0438 \u043a\u043e\u0434 186 \u2014 \u0435\u0433\u043e \u0438 \u0432\u0438\u0434\u0438\u0442 \u0438\u0433\u0440\u0430.",
     "\u043a\u043b\u0430\u0432\u0438\u0448\u0430, \u043a\u043e\u0442\u043e\u0440\u0430\u044f \u0432\u0432\u043e\u0434\u0438\u0442 \u00ab\u0436\u00bb, \u043a\u043e\u0434 186"],
  ];
  for (const [language, code, key, keyCode, said, named] of cases) {
    const { page, errors } = await openPage("pressed-" + language, undefined, [language]);
    const session = await page.createCDPSession();
    await page.click("#key-capture");
    await pressOnLayout(session, code, key, keyCode);
    assert.equal(await text(page, "#key-pressed"), said, language);
    assert.equal(await text(page, "#key-chosen"), named, language);
    assert.equal(await page.$eval("#key-list", list => list.selectedOptions[0].text), named, language);
    assert.match(await text(page, "#preview"), /\r\nEquipStrap=186\r\n/, language);
    // A key chosen from the list has no character, and its keycap in the language stands beside
    // our name.
    await page.select("#key-list", "46");
    assert.equal(await text(page, "#key-chosen"), language === "de" ? "46 (Delete / Entf)" : "46 (Delete)", language);
    assert.deepEqual(await page.$eval("#key-list", list => [...list.options].filter(o => /186/.test(o.text)).map(o => o.text)),
                     ["Semicolon (186)"], language);
    assert.deepEqual(errors, []);
  }
});

test("a click elsewhere stops listening; the left button is taken only when confirmed", async () => {
  const { page, errors } = await openPage("left-button");
  await page.click("#key-capture");
  await page.click("#weapon-heading");
  assert.equal(await text(page, "#key-chosen"), "73 (I)");
  assert.equal(await text(page, "#key-capture"), "Press a key or mouse button…");

  await page.click("#key-capture");
  await page.click("#key-capture");
  assert.equal(await page.$eval("#mouse-confirm", e => e.hidden), false);
  assert.match(await text(page, "#mouse-confirm-text"), /Every left click in the game would then draw or holster/);
  assert.equal(await text(page, "#key-chosen"), "73 (I)");
  await page.click("#mouse-confirm-no");
  assert.equal(await text(page, "#key-chosen"), "73 (I)");

  await page.click("#key-capture");
  await page.click("#key-capture", { button: "right" });
  await page.click("#mouse-confirm-yes");
  assert.equal(await text(page, "#key-chosen"), "2 (RButton)");
  assert.deepEqual(errors, []);
});

test("a key and a weapon chosen from the lists", async () => {
  const opened = await openPage("lists");
  const { page } = opened;
  await page.select("#key-list", "36");
  await page.click(`#weapon-list li[data-hash="${2578377531}"]`);
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("lists", ["--key", "Home", "--weapon", "WEAPON_PISTOL50"]));
});

// What a player may type in the weapon box: the weapon taken, a search that finds several and
// keeps the weapon chosen, or a refusal with Save disabled, which new --weapon refuses too; the
// page's list, note and reasons are the helper's.
test("typed weapons give the value shown, a search that keeps the weapon, or the helper's refusal", async () => {
  const { page, errors } = await openPage("typed");
  const stunGun = toolJson(["hash", "Stun Gun"]);
  assert.match(stunGun.sharedName, /WEAPON_STUNGUN_MP \(\d+\) Stun Gun too/);
  const kept = "kept", refused = "refused";
  const cases = [
    ["453432689", 453432689],
    ["+453432689", 453432689],
    ["-1569615261", 2725352035],
    ["WEAPON_COMBATPISTOL", 1593441988],
    ["Heavy Sniper Mk II", 177293209],
    ["combat pis", 1593441988],
    ["Stun Gun", stunGun.hash, stunGun.sharedName],
    ["4294967296", refused, /out of range/],
    ["99999999999", refused, /out of range/],
    ["12345", refused, /no weapon this page knows has this hash/],
    ["453432689abc", refused, /text after the number/],
    ["garbage!!", refused, /neither a number nor the name of a weapon/],
    ["weapon-pistol", kept, "4 weapons match; pick one from the list."],
    ["pistol!!", refused, /neither a number nor the name of a weapon/],
    // The game's Russian name of the Pistol, and a part of several Russian names.
    ["пистолет", 453432689],
    ["пистол", kept, /^\d+ weapons match; pick one from the list\.$/],
    ["пистолет!!", refused, /neither a number nor the name of a weapon.*such as Combat Pistol\. Did you mean Пистолет,/],
    ["WEAPON_MYADDON", refused, /not a weapon this page knows.*add-on/],
    ["pistol", 453432689],
    ["shotgun", kept, /^\d+ weapons match; pick one from the list\.$/],
  ];
  // What a search keeps: the weapon chosen last, also after a refused text. Each text comes
  // whole, as pasted, so that no part of it chooses a weapon on the way.
  let chosen = await text(page, "#weapon-chosen");
  for (const [typed, outcome, words = ""] of cases) {
    await page.$eval("#weapon-search", (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, typed);
    const found = await page.evaluate(t => window.quendril.weapons(t), typed);
    const listed = await page.$$eval("#weapon-list li", items => items.map(i => Number(i.dataset.hash)));
    assert.deepEqual(listed, found.weapons.map(w => w.hash), typed);
    assert.equal(await text(page, "#weapon-note"), found.note ?? "", typed);
    const disabled = await page.$eval("#save", e => e.disabled);
    if (outcome === refused) {
      const form = await page.evaluate(t => window.quendril.form({ weapon: t }), typed);
      assert.equal(form.text, null, typed);
      assert.equal(await text(page, "#weapon-error"), form.reasons[0].reason, typed);
      assert.match(form.reasons[0].reason, words, typed);
      assert.doesNotMatch(form.reasons[0].reason, /--|quendril-ini/, typed);
      assert.deepEqual(await page.$$eval("#save-error li", items => items.map(i => i.textContent)),
                       ["Not saved: " + form.reasons[0].reason], typed);
      // Said once: the reason names the weapon typed ("Weapon garbage!!: ...").
      assert.equal(await text(page, "#status"), form.reasons[0].reason, typed);
      assert.match(form.reasons[0].reason, /^Weapon /, typed);
      assert.equal(disabled, true, typed);
      assert.equal(await text(page, "#preview"), "", typed);
      const file = path.join(chromium.scratch, "refused.ini");
      assert.notEqual(toolJson(["new", "--weapon", typed, file]).error, undefined, typed);
    } else {
      assert.equal(disabled, false, typed);
      assert.equal(await text(page, "#weapon-error"), "", typed);
      if (outcome === kept) {
        assert.equal(await text(page, "#weapon-chosen"), chosen, typed);
        assert.match(found.note, words instanceof RegExp ? words : new RegExp("^" + words + "$"), typed);
      } else {
        assert.equal(found.weapon, outcome, typed);
        assert.match(await text(page, "#weapon-chosen"), new RegExp("^" + outcome + " "), typed);
        assert.match(await text(page, "#preview"), new RegExp("\r\nStrap=" + outcome + "\r\n"), typed);
        if (words) assert.equal(found.note, words, typed);
        chosen = await text(page, "#weapon-chosen");
      }
    }
  }
  assert.deepEqual(errors, []);
});

// The helper's C++ inside the page answers exactly as the helper does.
test("window.quendril.check gives what quendril-ini check --json prints, for every corpus file", async () => {
  const folder = path.join(chromium.scratch, "corpus");
  execFileSync(corpusWriter, [folder]);
  const { page } = await openPage("corpus");
  const names = readdirSync(folder).sort();
  assert.ok(names.length > 40);
  for (const name of names) {
    const bytes = [...readFileSync(path.join(folder, name))];
    const inPage = await page.evaluate((b, n) => window.quendril.check(new Uint8Array(b), n), bytes, name);
    assert.deepEqual(inPage, toolJson(["check", name], folder), name);
  }
});

test("window.quendril's hash, key and newFile answer as the helper does", async () => {
  const { page } = await openPage("api");
  for (const typed of ["WEAPON_PISTOL", "+453432689", "1593441988abc", "4294967296", "garbage!!", "Combat Pistol", "12345"]) {
    assert.deepEqual(await page.evaluate(t => window.quendril.hash(t), typed), toolJson(["hash", typed]), typed);
  }
  for (const typed of ["F5", "+116", "4294967369", "Shfit", "7"]) {
    assert.deepEqual(await page.evaluate(t => window.quendril.key(t), typed), toolJson(["key", typed]), typed);
  }
  const made = await page.evaluate(() => [...window.quendril.newFile({ mode: 2, key: "F5", weapon: "WEAPON_PISTOL50" })]);
  assert.deepEqual(Buffer.from(made), writtenByTool("api", ["--mode", "2", "--key", "F5", "--weapon", "WEAPON_PISTOL50"]));
  const refused = await page.evaluate(() => window.quendril.newFile({ weapon: 12345 }));
  assert.match(refused.error, /no weapon this tool knows/);
});

test("a player's file opened on the page shows what check shows, and its values can be corrected and saved", async () => {
  const folder = path.join(chromium.scratch, "player-game");
  execFileSync("mkdir", ["-p", folder]);
  const file = path.join(folder, "Quendril.ini");
  execFileSync("sh", ["-c", 'printf "[Settings]\\r\\nAnimation=2\\r\\nStrap=WEAPON_PISTOL50\\r\\n[Keys]\\r\\nEquipStrap=116\\r\\n" > "$1"', "sh", file]);
  const opened = await openPage("player");
  const { page } = opened;
  await (await page.$("#open-file")).uploadFile(file);
  await page.waitForSelector("#check-result:not([hidden])");
  const checked = toolJson(["check", "Quendril.ini"], folder);
  const warnings = await page.$$eval("#check-warnings li", items => items.map(i => i.textContent));
  assert.deepEqual(warnings, checked.warnings.map(w => "Quendril.ini:" + w.line + ": " + w.message));
  const values = await page.$$eval("#check-values li", items => items.map(i => i.textContent));
  assert.deepEqual(values, Object.entries(checked.values).map(([key, v]) => key + " " + v.meaning + " – " + (v.line ? "line " + v.line : "default")));
  assert.equal(await text(page, "#check-heading-line"), checked.heading);
  assert.equal(await text(page, "#check-summary"), checked.summary);
  assert.equal(checked.summary, "1 warning.");

  await page.click("#use-values");
  assert.equal(await text(page, "#key-chosen"), "116 (F5)");
  await page.type("#weapon-search", "WEAPON_PISTOL50");
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("player", ["--mode", "2", "--key", "116", "--weapon", "WEAPON_PISTOL50"]));
});

test("at 375 pixels wide nothing is cut off, and the preview's lines stay whole", async () => {
  const { page } = await openPage("narrow", { width: 375, height: 800 });
  // A line of the file broken in two would read as two lines: each is one line on screen, and
  // the preview scrolls sideways instead.
  const preview = await page.$eval("#preview", e => {
    const range = document.createRange();
    range.selectNodeContents(e);
    return { lines: e.textContent.split("\r\n").filter(line => line !== "").length,
             onScreen: new Set([...range.getClientRects()].filter(r => r.width > 0).map(r => Math.round(r.top))).size,
             scrolls: e.scrollWidth > e.clientWidth && getComputedStyle(e).overflowX === "auto" };
  });
  assert.deepEqual(preview, { lines: preview.lines, onScreen: preview.lines, scrolls: true });
  assert.ok(preview.lines > 10);
  await page.type("#weapon-search", "mk ii");
  const overflowing = await page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    return [...document.querySelectorAll("main *")]
      .filter(e => e.getClientRects().length > 0 && e.id !== "preview")
      .filter(e => e.getBoundingClientRect().right > width + 0.5 || e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== "visible")
      .map(e => e.tagName + "#" + e.id + "." + e.className);
  });
  assert.deepEqual(overflowing, []);
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 375);
  // The weapon box's placeholder is read whole.
  const placeholder = await page.$eval("#weapon-search", e => {
    const style = getComputedStyle(e);
    const context = document.createElement("canvas").getContext("2d");
    context.font = style.font;
    return { text: e.placeholder, width: context.measureText(e.placeholder).width,
             room: e.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) };
  });
  assert.ok(placeholder.width <= placeholder.room, JSON.stringify(placeholder));
});

// A hash typed as weapon lists print it reads as the helper reads it, on the page too.
test("window.quendril.hash reads a hexadecimal hash as the helper does", async () => {
  const { page } = await openPage("hex");
  for (const typed of ["1B06D571", "dfe37640", "0x1B06D571", "Railgun", "WM 29 Pistl", "~"]) {
    const command = typed === "~" ? "key" : "hash";
    assert.deepEqual(await page.evaluate((c, t) => window.quendril[c](t), command, typed), toolJson([command, typed]), typed);
  }
  await page.type("#weapon-search", "1B06D571");
  assert.match(await text(page, "#weapon-chosen"), /^453432689 \(Pistol, WEAPON_PISTOL\)/);
});

// A file whose values Windows does not see: the form gets what the player wrote, and says so.
test("a file with a byte-order mark puts what it says in the form, and says what the game reads", async () => {
  const folder = path.join(chromium.scratch, "marked-game");
  execFileSync("mkdir", ["-p", folder]);
  const file = path.join(folder, "Quendril.ini");
  execFileSync("sh", ["-c", 'printf "\\357\\273\\277[Settings]\\r\\nAnimation=2\\r\\nStrap=1593441988\\r\\n" > "$1"', "sh", file]);
  const opened = await openPage("marked");
  const { page } = opened;
  await (await page.$("#open-file")).uploadFile(file);
  await page.waitForSelector("#check-result:not([hidden])");
  await page.click("#use-values");
  assert.equal(await page.$eval("#mode-2", e => e.checked), true);
  assert.match(await text(page, "#weapon-chosen"), /^1593441988 /);
  assert.match(await text(page, "#use-values-note"), /Animation=2 \(line 2\) is in the form, though the game does not read it from this file: the byte-order mark/);
  assert.doesNotMatch(await text(page, "#status"), /the file's values/);
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("marked", ["--mode", "2", "--weapon", "1593441988"]));
});

// Neither a long paste nor a huge file stops the page: both are refused, and it goes on working.
test("a 100,000-character paste and a 4 MiB file leave the page working", async () => {
  const folder = path.join(chromium.scratch, "huge-game");
  execFileSync("mkdir", ["-p", folder]);
  const good = path.join(folder, "good.ini");
  const huge = path.join(folder, "huge.ini");
  execFileSync("sh", ["-c", 'printf "[Keys]\\r\\nEquipStrap=116\\r\\n" > "$1"; head -c 4194304 /dev/zero | tr "\\0" ";" > "$2"', "sh", good, huge]);
  const opened = await openPage("huge");
  const { page, errors } = opened;
  await (await page.$("#open-file")).uploadFile(good);
  await page.waitForSelector("#check-result:not([hidden])");

  await page.$eval("#weapon-search", e => { e.value = "x".repeat(100000); e.dispatchEvent(new Event("input")); });
  assert.equal(await page.$eval("#save", e => e.disabled), true);
  assert.match(await text(page, "#weapon-error"), /100000 characters in all/);

  await (await page.$("#open-file")).uploadFile(huge);
  await page.waitForFunction(() => document.getElementById("check-result").hidden);
  assert.match(await text(page, "#check-error"), /far too large for a settings file/);
  const inPage = await page.evaluate(() => window.quendril.check(new Uint8Array(4 << 20).fill(59), "huge.ini"));
  assert.deepEqual(inPage, toolJson(["check", "huge.ini"], folder));

  await page.$eval("#weapon-search", e => { e.value = ""; });
  await page.type("#weapon-search", "WEAPON_PISTOL50");
  assert.equal(await page.$eval("#save", e => e.disabled), false);
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("huge", ["--weapon", "WEAPON_PISTOL50"]));
  assert.deepEqual(errors, []);
});

// Everything by keyboard alone: the mode, the hotkey with its confirmation, the weapon list.
test("the page works by keyboard alone", async () => {
  const opened = await openPage("keys-only");
  const { page } = opened;
  const focused = () => page.evaluate(() => document.activeElement.id);
  await page.focus("#mode-1");
  await page.keyboard.press("ArrowDown");
  assert.equal(await page.$eval("#mode-2", e => e.checked), true);
  assert.equal(await text(page, "#modes label:nth-of-type(2) .choice"), " Quick draw. ");

  await page.focus("#key-capture");
  await page.keyboard.press("Enter");
  assert.equal(await text(page, "#key-capture"), "Listening: press the hotkey…");
  await page.keyboard.press("F6");
  assert.equal(await text(page, "#key-chosen"), "117 (F6)");
  // The left-button confirmation, cancelled with Escape, gives the focus back.
  await page.click("#key-capture");
  await page.click("#key-capture");
  assert.equal(await text(page, "#key-capture"), "Confirm the mouse button below, or press Escape…");
  await page.keyboard.press("Escape");
  assert.equal(await page.$eval("#mouse-confirm", e => e.hidden), true);
  assert.equal(await focused(), "key-capture");
  assert.equal(await text(page, "#key-capture"), "Press a key or mouse button…");
  assert.equal(await text(page, "#key-chosen"), "117 (F6)");

  await page.focus("#weapon-search");
  await page.keyboard.type("heavy");
  assert.equal(await text(page, "#weapon-note"), (await page.evaluate(() => window.quendril.weapons("heavy"))).note);
  assert.match(await text(page, "#weapon-note"), /weapons match; pick one from the list/);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  const active = await page.$eval("#weapon-search", e => e.getAttribute("aria-activedescendant"));
  assert.equal(active, await page.$eval("#weapon-list li:nth-child(2)", e => e.id));
  await page.keyboard.press("Enter");
  const picked = await page.$eval("#weapon-list li:nth-child(2)", e => Number(e.dataset.hash));
  assert.match(await text(page, "#weapon-chosen"), new RegExp("^" + picked + " "));
  assert.equal(await page.$eval("#save", e => e.disabled), false);
  // Escape goes back to the weapon chosen last, not to the default.
  await page.keyboard.type("zzz");
  assert.equal(await page.$eval("#save", e => e.disabled), true);
  await page.keyboard.press("Escape");
  assert.match(await text(page, "#weapon-chosen"), new RegExp("^" + picked + " "));
  const saved = await save(opened);
  assert.deepEqual(saved, writtenByTool("keys-only", ["--mode", "2", "--key", "F6", "--weapon", String(picked)]));
  assert.deepEqual(opened.errors, []);
});

// Every reason that blocks Save at once, as the helper's choice of settings gives them for the page.
test("every reason that blocks Save is shown, without command-line options", async () => {
  const folder = path.join(chromium.scratch, "bad-game");
  execFileSync("mkdir", ["-p", folder]);
  const file = path.join(folder, "Quendril.ini");
  execFileSync("sh", ["-c", 'printf "[Settings]\\r\\nAnimation=7\\r\\nStrap=12345\\r\\n[Keys]\\r\\nEquipStrap=0\\r\\n" > "$1"', "sh", file]);
  const { page } = await openPage("bad");
  await (await page.$("#open-file")).uploadFile(file);
  await page.waitForSelector("#check-result:not([hidden])");
  await page.click("#use-values");
  const reasons = await page.$$eval("#save-error li", items => items.map(i => i.textContent));
  const form = await page.evaluate(() => window.quendril.form({ mode: 7, key: 0, weapon: 12345 }));
  assert.deepEqual(form.reasons.map(r => r.setting), ["mode", "key", "weapon"]);
  assert.deepEqual(reasons, form.reasons.map(r => "Not saved: " + r.reason));
  for (const reason of reasons) assert.doesNotMatch(reason, /--|quendril-ini/);
  // The command line refuses the same values, all at once, in its own words.
  const told = toolJson(["new", "--mode", "7", "--key", "0", "--weapon", "12345", path.join(folder, "new.ini")]);
  assert.match(told.error, /^--mode 7: .* --key 0: .* --weapon 12345: /);
  assert.equal(await page.$eval("#save", e => e.disabled), true);
});

test("a dark colour scheme gets a dark page", async () => {
  const { page } = await openPage("dark");
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  const [background, color] = await page.$eval("body", e => [getComputedStyle(e).backgroundColor, getComputedStyle(e).color]);
  const light = rgb => rgb.match(/\d+/g).slice(0, 3).reduce((sum, v) => sum + Number(v), 0) / 3;
  assert.ok(light(background) < 60 && light(color) > 180, background + " " + color);
});
