// The page of `korva serve` as a user works with it, in headless Chromium driven through the
// DevTools protocol: open a file, read the help of a column header and of a keyword line, change
// a soil strength in the table of soil layers and see the text and the head deflection change,
// change the text and see the table follow, type an error and see its line marked, fix it,
// save, and find the changes in the file on disk.
//
//   node serve_page.test.mjs KORVA EXAMPLES_DIR ARTIFACTS_DIR
//
// Exits 0 when every step passed, 1 on a failure, 77 (skipped) when puppeteer-core is not
// installed (npm ci in this folder) or Chromium is missing. Keeps a screenshot of the page in
// ARTIFACTS_DIR/korva_serve.png.
import { mkdirSync, copyFileSync, readFileSync } from 'node:fs';
import path from 'node:path';
import assert from 'node:assert/strict';
import { puppeteerOrSkip, runInBrowser, step, workFolder } from './harness.mjs';

const [korva, examples, artifacts] = process.argv.slice(2);
const EXAMPLE = 'soft_clay_elastic_pile.inp';

const puppeteer = await puppeteerOrSkip();
const work = workFolder('korva-serve-page-');
const folder = path.join(work, 'inputs');
mkdirSync(folder);
mkdirSync(artifacts, { recursive: true });
copyFileSync(path.join(examples, EXAMPLE), path.join(folder, EXAMPLE));
const original = readFileSync(path.join(folder, EXAMPLE), 'utf8');

// The text of a cell of the summary table: row `loadCase`, column `column` (1-based).
async function summaryCell(page, loadCase, column) {
  return page.$eval(`#summary table tr:nth-child(${loadCase + 1}) td:nth-child(${column})`,
    (cell) => cell.textContent);
}
const HEAD_DEFLECTION_COLUMN = 6;

// Waits for the results of the text as it is now (the page counts the changes of its text and
// says which change a run answered); gives how long after the last change they came.
async function resultsOfTheText(page) {
  await page.waitForFunction(() => document.body.dataset.version &&
    document.body.dataset.answered === document.body.dataset.version, { timeout: 20000 });
  return Number(await page.$eval('body', (b) => b.dataset.delay));
}

// The editor's text, and the number of the first line that is `content`.
async function editorText(page) {
  return page.$eval('#text', (t) => t.value);
}
async function lineNumberOf(page, content) {
  return (await editorText(page)).split('\n').indexOf(content) + 1;
}

// Selects `from` in line `line` of the editor and types `to` over it, key by key.
async function retype(page, line, from, to) {
  await page.evaluate((lineNumber, target) => {
    const text = document.getElementById('text');
    const lines = text.value.split('\n');
    let start = 0;
    for (let k = 0; k < lineNumber - 1; k += 1) start += lines[k].length + 1;
    const at = lines[lineNumber - 1].indexOf(target);
    if (at < 0) throw new Error(`"${target}" is not on line ${lineNumber}`);
    text.focus();
    text.setSelectionRange(start + at, start + at + target.length);
  }, line, from);
  await page.keyboard.type(to, { delay: 30 });
}

// The cell of the tables that holds the model's member `pointer`.
function cell(pointer) {
  return `#tables [data-pointer="${pointer}"]`;
}

const settings = { puppeteer, korva, folder, work, viewport: { width: 1500, height: 950 } };
await runInBrowser(settings, async ({ page, url, problems, elsewhere }) => {

  step('open the file');
  await page.goto(`${url}&file=${EXAMPLE}`, { waitUntil: 'load' });
  await resultsOfTheText(page);
  assert.equal(await page.$eval('#file-name', (e) => e.textContent), EXAMPLE);
  assert.equal(await page.$eval('#file-list button.current', (e) => e.textContent), EXAMPLE);
  assert.equal(await page.$eval('body', (b) => b.dataset.outcome), 'normal');
  await page.waitForFunction(() => document.body.dataset.charts > 0 &&
    document.body.dataset.charts === document.body.dataset.chartsDrawn, { timeout: 20000 });
  const before = Number(await summaryCell(page, 1, HEAD_DEFLECTION_COLUMN));
  assert.ok(before > 0.3 && before < 0.5, `head deflection of load case 1: ${before}`);

  const TOP_STRENGTH = '/soilLayers/0/top/undrainedShear';
  const BOTTOM_STRENGTH = '/soilLayers/0/bottom/undrainedShear';
  assert.equal(await page.$eval(cell(TOP_STRENGTH), (e) => e.value), '400');
  assert.equal(await page.$eval(cell(BOTTOM_STRENGTH), (e) => e.value), '600');

  step('rest the pointer on a column header and on a keyword line: their meaning, units and range');
  const [headerText, headerHelp] = await page.$eval(
    '#table-soil-layers th[data-member="/soilLayers/*/top/undrainedShear"]', (th) => [th.textContent, th.title]);
  assert.equal(headerText, 'cu (psf)');
  assert.ok(headerHelp.startsWith('Undrained shear strength c (psf / kPa). ' +
    'Units: psf (US customary), kPa (SI). Allowed: above 0'), headerHelp);
  const iterationLine = (await editorText(page)).split('\n').findIndex((l) => l.startsWith('MaxIter'));
  assert.ok(iterationLine >= 0);
  const textBox = await (await page.$('#text')).boundingBox();
  const metrics = await page.$eval('#text', (t) => ({
    top: parseFloat(getComputedStyle(t).paddingTop), line: parseFloat(getComputedStyle(t).lineHeight),
    scroll: t.scrollTop }));
  await page.mouse.move(textBox.x + 30,
    textBox.y + metrics.top + (iterationLine + 0.5) * metrics.line - metrics.scroll);
  assert.equal(await page.$eval('#text', (t) => t.title),
    '/options/maxIterations: Iteration limit of the lateral solution. Allowed: ≥ 30; ≤ 1000.');

  step('weaken the upper soft clay in the table: undrained shear strength at its top 400 to 200 psf');
  await page.click(cell(TOP_STRENGTH), { clickCount: 3 });
  await page.keyboard.type('200', { delay: 30 });
  console.log(`  results shown ${await resultsOfTheText(page)} ms after the last keystroke`);
  const after = Number(await summaryCell(page, 1, HEAD_DEFLECTION_COLUMN));
  assert.ok(after > before, `a weaker soil lets the head deflect more: ${before} -> ${after}`);
  assert.ok(await lineNumberOf(page, '55.0, 200.0, 0.02') > 0,
    `the text follows the table:\n${(await editorText(page)).split('\n').slice(38, 48).join('\n')}`);
  assert.equal(await page.$eval('#dirty', (e) => e.hidden), false);

  step('and at its bottom in the text: 600 to 500 psf; the table follows the text');
  const bottomLine = await lineNumberOf(page, '55.0, 600.0, 0.02');
  assert.ok(bottomLine > 0);
  await retype(page, bottomLine, '600.0', '500.0');
  await resultsOfTheText(page);
  assert.equal(await page.$eval(cell(BOTTOM_STRENGTH), (e) => e.value), '500');
  const weaker = Number(await summaryCell(page, 1, HEAD_DEFLECTION_COLUMN));
  assert.ok(weaker > after, `weaker still: ${after} -> ${weaker}`);

  step('type an error: a pile section length that is not a number');
  const lengthLine = await lineNumberOf(page, '60.0');
  assert.ok(lengthLine > 0);
  await retype(page, lengthLine, '60.0', '6O.0');
  await resultsOfTheText(page);
  assert.equal(await page.$eval('body', (b) => b.dataset.outcome), 'failed');
  assert.equal(await page.$eval('.gutter-lines div.error', (e) => e.textContent), String(lengthLine));
  assert.equal(await page.$eval('#error-mark', (e) => e.hidden), false);
  const banner = await page.$eval('#error-banner', (e) => (e.hidden ? '' : e.textContent));
  assert.ok(banner.startsWith(`Line ${lengthLine}: INP00081`), banner);
  assert.ok(banner.includes(`The value "6O.0" on line ${lengthLine} of the input data file is not a number.`), banner);
  assert.equal(await page.$eval('#run-status', (e) => e.textContent), `Failed: INP00081 on line ${lengthLine}`);
  await page.screenshot({ path: path.join(artifacts, 'korva_serve_error.png') });

  step('fix it');
  await retype(page, lengthLine, '6O.0', '60.0');
  await resultsOfTheText(page);
  assert.equal(await page.$eval('body', (b) => b.dataset.outcome), 'normal');
  assert.equal(await page.$('.gutter-lines div.error'), null);
  assert.equal(await page.$eval('#error-banner', (e) => e.hidden), true);
  assert.equal(Number(await summaryCell(page, 1, HEAD_DEFLECTION_COLUMN)), weaker);

  step('save, and the file on disk has the change');
  await page.click('#save');
  await page.waitForFunction((name) => document.body.dataset.saved === name, { timeout: 20000 }, EXAMPLE);
  assert.equal(await page.$eval('#dirty', (e) => e.hidden), true);
  const saved = readFileSync(path.join(folder, EXAMPLE), 'utf8');
  assert.equal(saved, await editorText(page));
  const savedLines = saved.split('\n');
  assert.ok(savedLines.includes('55.0, 200.0, 0.02') && savedLines.includes('55.0, 500.0, 0.02'));
  assert.ok(!savedLines.includes('55.0, 400.0, 0.02') && !savedLines.includes('55.0, 600.0, 0.02'));
  assert.notEqual(saved, original);

  step('keys typed in a cell while the run of the first one is on its way are not lost');
  // The run of the first key is held until the other keys are in, then answered at once, before
  // the run of the whole value is sent: its older model must not replace the page's.
  let holdNextRun = false;
  let heldRun = null;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.isInterceptResolutionHandled()) return;
    if (holdNextRun && request.url().endsWith('/api/run')) {
      holdNextRun = false;
      heldRun = request;
    } else {
      request.continue();
    }
  });
  holdNextRun = true;
  await page.click(cell(BOTTOM_STRENGTH), { clickCount: 3 });
  await page.keyboard.type('4');
  for (let waited = 0; !heldRun && waited < 5000; waited += 10) {
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  assert.ok(heldRun, 'the run of the first key was sent');
  await page.keyboard.type('50', { delay: 10 });
  heldRun.continue();
  await resultsOfTheText(page);
  assert.equal(await page.$eval(cell(BOTTOM_STRENGTH), (e) => e.value), '450');
  assert.ok(await lineNumberOf(page, '55.0, 450.0, 0.02') > 0,
    `the text has the whole value:\n${(await editorText(page)).split('\n').slice(38, 48).join('\n')}`);

  await page.waitForFunction(() => document.body.dataset.charts === document.body.dataset.chartsDrawn);
  await page.screenshot({ path: path.join(artifacts, 'korva_serve.png') });
  assert.deepEqual(problems, [], 'no script error, no refused load');
  assert.deepEqual(elsewhere, [], 'the page loads nothing from elsewhere');
  console.log(`passed; screenshots in ${artifacts}`);
});
