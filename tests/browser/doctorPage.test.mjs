// The doctor on configure.html in the system's headless Chromium: the game folders of the
// doctor's tests picked as a player picks them, against quendril-ini doctor --json.
import { before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { readdirSync, statSync } from "node:fs";
import path from "node:path";
import { useChromium } from "./chromium.mjs";
import { onPage, text, tool } from "./configurePage.mjs";

const chromium = useChromium("quendril-doctor-page-");
const { openPage } = onPage(chromium);
// The doctor's folders, written once for the tests below: one holds 60,000 files.
let folders;
before(() => {
  folders = path.join(chromium.scratch, "doctor");
  execFileSync(process.env.QUENDRIL_DOCTOR_FOLDERS_WRITER, [folders]);
});

const cannotTell = " Whether some are one file under two names (a folder linked to another) cannot be " +
  "told here, from their names, sizes and times: quendril-ini doctor tells.";

// The doctor on the page: every test folder of the doctor, picked as a player picks it, gives
// exactly what quendril-ini doctor --json prints for it.
test("window.quendril.doctor gives what quendril-ini doctor --json prints, for every doctor folder", async () => {
  const { page, errors } = await openPage("doctor");
  const names = readdirSync(folders).sort();
  assert.ok(names.length > 40);
  let pageFixes = 0;
  // Every file or every folder below a game folder, as "game/..." paths.
  const found = (game, type) => readdirSync(game, { recursive: true, withFileTypes: true })
    .filter(entry => type === "d" ? entry.isDirectory() : entry.isFile())
    .map(entry => "game/" + path.relative(game, path.join(entry.path, entry.name)));
  for (const name of names) {
    const game = path.join(folders, name, "game");
    // A picker of its own for each folder, as a player picks one; it leaves empty folders out,
    // which a folder dropped on the page lists.
    const picker = await page.evaluateHandle(() => document.body.appendChild(
      Object.assign(document.createElement("input"), { type: "file", webkitdirectory: true })));
    await picker.uploadFile(game);
    await page.waitForFunction((input, count) => input.files.length === count, {}, picker, found(game, "f").length);
    const subfolders = ["game", ...found(game, "d")].map(p => ({ path: p, folder: true, written: Math.floor(statSync(path.join(folders, name, p)).mtimeMs) }));
    const inPage = await page.evaluate((input, extra) => window.quendril.doctor([...input.files, ...extra]), picker, subfolders);
    const run = spawnSync(tool, ["doctor", "--json", "game"], { cwd: path.join(folders, name), encoding: "utf8" });
    const expected = JSON.parse(run.stdout);
    // A fix that gives a command gives, on the page, the page's own way: the form, the picker.
    for (const [at, told] of expected.findings.entries()) {
      const shown = inPage.findings[at];
      if (shown?.id === told.id && shown.fix !== told.fix && /quendril-ini/.test(told.fix ?? "")) {
        assert.doesNotMatch(shown.fix, /quendril-ini|"/, name);
        assert.match(shown.fix, /the form below and its Save|drop it on this page/, name);
        shown.fix = told.fix;
        ++pageFixes;
      }
    }
    // The browser gives no file's identity: where two copies may be one file under two names, the
    // page says so. The command line, which can tell, gives the same finding without the note,
    // or none for one file.
    const unsure = inPage.findings.find(f => f.id === "plugin-duplicate" && f.message.endsWith(cannotTell));
    if (unsure) {
      const told = expected.findings.find(f => f.id === "plugin-duplicate");
      if (told) {
        assert.equal(unsure.message, told.message + cannotTell, name);
        unsure.message = told.message;
      } else {
        inPage.findings.splice(inPage.findings.indexOf(unsure), 1);
      }
    }
    assert.deepEqual(inPage, expected, name);
  }
  assert.ok(pageFixes > 0, "no folder gave a fix with a command");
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
