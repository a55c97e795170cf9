// A model built in the page of `korva serve` from nothing, without touching the text, in headless
// Chromium: start from a template (and be asked before a file of the same name is replaced), read
// the columns' symbols and units, add a soil layer, change a unit weight, add a load case, remove
// a row, move between cells with the keyboard and cancel an edit, see a refused value marked in
// its cell, and see the text, the drawing and the results follow every change; save, and run the
// saved file with `korva`: its head deflections are the ones the page showed.
//
//   node new_model.test.mjs KORVA ARTIFACTS_DIR
//
// Exits 0 when every step passed, 1 on a failure, 77 (skipped) when puppeteer-core is not
// installed (npm ci in this folder) or Chromium is missing. Keeps a screenshot of the page in
// ARTIFACTS_DIR/korva_serve_new_model.png.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import assert from 'node:assert/strict';
import { puppeteerOrSkip, runInBrowser, step, workFolder } from './harness.mjs';

const [korva, artifacts] = process.argv.slice(2);

const puppeteer = await puppeteerOrSkip();
const work = workFolder('korva-new-model-');
const folder = path.join(work, 'inputs');
mkdirSync(folder);
mkdirSync(artifacts, { recursive: true });
const TAKEN = 'taken.inp';
writeFileSync(path.join(folder, TAKEN), 'KORVAP6\nmine\n');
const SI_EXAMPLE = 'si_soft_clay_pipe.inp';
copyFileSync(new URL(`../../examples/${SI_EXAMPLE}`, import.meta.url), path.join(folder, SI_EXAMPLE));

const cell = (pointer) => `#tables [data-pointer="${pointer}"]`;
const addButton = (id) => `#table-${id} h3 button[data-action="add"]`;

async function settled(page) {
  await page.waitForFunction(() => document.body.dataset.version &&
    document.body.dataset.answered === document.body.dataset.version, { timeout: 30000 });
}
const text = (page) => page.$eval('#text', (t) => t.value);
const outcome = (page) => page.$eval('body', (b) => b.dataset.outcome);

// The lines of the keyword text from `keyword` on, `count` of them.
async function block(page, keyword, count) {
  const lines = (await text(page)).split('\n');
  const at = lines.indexOf(keyword);
  assert.ok(at >= 0, `no ${keyword} in the text`);
  return lines.slice(at + 1, at + 1 + count);
}

// The head deflections of the summary table, as shown.
async function headDeflections(page) {
  return page.$$eval('#summary table tr', (rows) => rows.slice(1)
    .map((tr) => tr.querySelectorAll('td')[5]).filter(Boolean).map((td) => td.textContent.trim()));
}

async function drawing(page) {
  return page.$eval('#drawing', (svg) => ({
    layers: [...svg.querySelectorAll('rect.layer')].map((r) => r.dataset.soilType),
    sections: svg.querySelectorAll('rect.section').length,
    load: (svg.querySelector('#head-load') || { textContent: '' }).textContent,
    loadCase: (svg.querySelector('#head-load') || { dataset: {} }).dataset.loadCase,
    axis: (svg.querySelector('.axis-title') || {}).textContent,
    water: svg.querySelectorAll('line.water').length,
  }));
}

async function create(page, template, name) {
  await page.click('#new');
  await page.select('#new-template', template);
  await page.click('#new-name', { clickCount: 3 });
  await page.keyboard.type(name);
  await page.click('#new-create');
}

// The refusal to replace a file is logged by the browser as a failed request (409).
const settings = {
  puppeteer, korva, folder, work, viewport: { width: 1600, height: 1000 },
  expectedError: (text) => text.includes('409'),
};
await runInBrowser(settings, async ({ page, url, problems, elsewhere }) => {
  // Changes are discarded when asked; a file is never replaced.
  const dialogs = [];
  page.on('dialog', async (dialog) => {
    dialogs.push(dialog.message());
    if (dialog.message().startsWith('Discard')) await dialog.accept();
    else await dialog.dismiss();
  });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1');

  step('an SI file: its columns and its drawing in SI units');
  await page.goto(`${url}&file=${SI_EXAMPLE}`, { waitUntil: 'load' });
  await settled(page);
  const siHeaders = await page.$$eval('#tables th[data-member]', (ths) =>
    Object.fromEntries(ths.map((th) => [th.dataset.member, th.textContent])));
  assert.equal(siHeaders['/sections/*/elastic/elasticModulus'], 'E (kPa)');
  assert.equal(siHeaders['/soilLayers/*/top/unitWeight'], 'γ′ (kN/m3)');
  assert.equal(siHeaders['/soilLayers/*/top/undrainedShear'], 'cu (kPa)');
  assert.equal(siHeaders['/sections/*/elastic/top/diameter'], 'D (mm)');
  assert.equal((await drawing(page)).axis, 'Depth (m)');
  assert.equal((await drawing(page)).load, 'V = 60 kNP = 200 kN');

  step('New over a file of the same name asks, and keeps the file when the answer is no');
  await create(page, 'steel-pipe-soft-clay', TAKEN);
  await page.waitForFunction(() => document.getElementById('new-status').textContent !== '');
  assert.deepEqual(dialogs, [`${TAKEN} exists. Replace it?`]);
  dialogs.length = 0;
  assert.equal(await page.$eval('#new-status', (e) => e.textContent), `${TAKEN} was kept as it is.`);
  assert.equal(readFileSync(path.join(folder, TAKEN), 'utf8'), 'KORVAP6\nmine\n');
  await page.click('#new-cancel');

  step('an LRFD drilled shaft: its loading groups and combinations, a list in a row as a sub-table');
  await create(page, 'lrfd-drilled-shaft', 'shaft.inp');
  await page.waitForFunction(() => document.body.dataset.created === 'shaft.inp', { timeout: 20000 });
  await settled(page);
  assert.equal(await outcome(page), 'normal');
  assert.equal(await page.$('#table-load-cases'), null);
  assert.equal(await page.$eval(cell('/lrfdLoads/2/loadType'), (s) => [s.value, s.options.length].join()), 'W,13');
  await page.click('button[data-list="/lrfdLoads/2/distributedLoads"][data-action="list"]');
  const points = 'section[data-list="/lrfdLoads/2/distributedLoads"]';
  await page.click(`${points} h3 button[data-action="add"]`);
  await settled(page);
  await page.click(`${points} h3 button[data-action="add"]`);
  await settled(page);
  for (const k of [0, 1]) {
    await page.click(cell(`/lrfdLoads/2/distributedLoads/${k}/load`), { clickCount: 3 });
    await page.keyboard.type('60');
  }
  await settled(page);
  assert.deepEqual((await block(page, 'LRFD LOADS', 6)).slice(3),
    ['3, 5, 15000.0, 400000.0, 0.0, 2', '1, 0.0, 60.0', '2, 1.0, 60.0']);
  await page.click('#table-lrfd-combinations tbody tr:nth-child(3) button[data-action="up"]');
  await settled(page);
  const names = (await block(page, 'LRFD FACTORS AND CASES', 7)).filter((l, k) => k % 2 === 0 && k > 0);
  assert.deepEqual(names, ['Strength I', 'Service I', 'Strength III']);
  assert.equal(await outcome(page), 'normal');
  // An error that names an object by its pointer marks the cells inside it.
  await page.click(cell('/sections/0/diameter'), { clickCount: 3 });
  await page.keyboard.type('0');
  await settled(page);
  assert.equal(await page.$eval('body', (b) => b.dataset.outcome), 'failed');
  const marked = await page.$$eval('#tables .error', (cells) => cells.map((c) => c.dataset.pointer));
  assert.deepEqual(marked, ['/sections/0/rebar/circle/positions', '/sections/0/rebar/circle/barsPerBundle',
    '/sections/0/rebar/circle/barDiameter', '/sections/0/rebar/circle/barArea',
    '/sections/0/rebar/circle/cover', '/sections/0/rebar/circle/cageOffset']);
  await page.keyboard.press('Escape');
  await settled(page);
  assert.equal(await outcome(page), 'normal');

  step('New from the template of a steel pipe pile in soft clay, named pile');
  await create(page, 'steel-pipe-soft-clay', 'pile');
  await page.waitForFunction(() => document.body.dataset.created === 'pile.inp', { timeout: 20000 });
  await settled(page);
  assert.equal(await outcome(page), 'normal');
  assert.equal(await page.$eval('#file-name', (e) => e.textContent), 'pile.inp');
  assert.equal(readFileSync(path.join(folder, 'pile.inp'), 'utf8'), await text(page));
  const firstDeflections = await headDeflections(page);
  assert.equal(firstDeflections.length, 1);

  step('columns headed by symbol and unit, help on the header, codes by name');
  const headers = await page.$$eval('#tables th[data-member]', (ths) =>
    Object.fromEntries(ths.map((th) => [th.dataset.member, [th.textContent, th.title]])));
  const expected = {
    '/sections/*/length': 'L (ft)', '/sections/*/diameter': 'D (in)',
    '/sections/*/elasticModulus': 'E (psi)', '/sections/*/yieldStress': 'fy (psi)',
    '/soilLayers/*/top/unitWeight': 'γ′ (pcf)', '/soilLayers/*/top/undrainedShear': 'cu (psf)',
    '/soilLayers/*/bottom/epsilon50': 'ε50', '/soilLayers/*/top/depth': 'z (ft)',
    '/loading/loadCases/*/axialLoad': 'P (lbs)', '/soilLayers/*/soilType': 'Soil type',
  };
  for (const [member, header] of Object.entries(expected)) {
    assert.equal((headers[member] || [])[0], header, member);
  }
  assert.ok(headers['/soilLayers/*/top/undrainedShear'][1].startsWith(
    'Undrained shear strength c (psf / kPa). Units: psf (US customary), kPa (SI). Allowed: above 0'),
  headers['/soilLayers/*/top/undrainedShear'][1]);
  assert.ok(headers['/soilLayers/*/top/epsilon50'][1].includes('Default: 0: the default.'));
  const soilTypes = await page.$$eval(`${cell('/soilLayers/0/soilType')} option`, (os) => os.map((o) => o.value));
  assert.equal(soilTypes.length, 17);
  assert.equal(await page.$eval(cell('/soilLayers/0/soilType'), (s) => s.value), 'SoftClay');
  assert.deepEqual(await drawing(page), { layers: ['SoftClay'], sections: 1,
    load: 'V = 15000 lbsP = 50000 lbs', loadCase: '1', axis: 'Depth (ft)', water: 0 });

  step('add a soil layer: below the last one, in the text and the drawing');
  await page.click(addButton('soil-layers'));
  await settled(page);
  assert.equal(await page.$eval(cell('/soilLayers/1/top/depth'), (e) => e.value), '70');
  assert.equal(await page.$eval(cell('/soilLayers/1/bottom/depth'), (e) => e.value), '140');
  assert.deepEqual(await block(page, 'SOIL LAYERS', 8), ['2', '1, 0.0, 70.0', '50.0, 300.0, 0.02',
    '55.0, 900.0, 0.01', '1, 70.0, 140.0', '55.0, 900.0, 0.01', '55.0, 900.0, 0.01', 'LOADING']);
  assert.deepEqual((await drawing(page)).layers, ['SoftClay', 'SoftClay']);

  step('make it stiff clay with free water: its cells follow its type, the drawing shows the water table');
  await page.select(cell('/soilLayers/1/soilType'), 'StfClyBW');
  await settled(page);
  assert.equal(await outcome(page), 'normal');
  assert.equal(await page.$eval(cell('/soilLayers/1/top/pyModulus'), (e) => e.value), '0');
  assert.deepEqual((await drawing(page)).layers, ['SoftClay', 'StfClyBW']);
  assert.equal((await drawing(page)).water, 1);
  assert.equal((await block(page, 'SOIL LAYERS', 5))[4], '2, 70.0, 140.0');

  step('change a unit weight: 50 to 45 pcf at the top of the soft clay');
  await page.click(cell('/soilLayers/0/top/unitWeight'), { clickCount: 3 });
  await page.keyboard.type('45');
  await settled(page);
  assert.equal((await block(page, 'SOIL LAYERS', 3))[2], '45.0, 300.0, 0.02');

  step('Enter moves down a column, Escape puts back the value of the cell');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.pointer), '/soilLayers/1/top/unitWeight');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.pointer), '/soilLayers/1/top/undrainedShear');
  await page.keyboard.type('999', { delay: 10 });
  await settled(page);
  assert.equal((await block(page, 'SOIL LAYERS', 6))[5], '55.0, 999.0, 0.01, 0.0');
  await page.keyboard.press('Escape');
  await settled(page);
  assert.equal(await page.$eval(cell('/soilLayers/1/top/undrainedShear'), (e) => e.value), '900');
  assert.equal((await block(page, 'SOIL LAYERS', 6))[5], '55.0, 900.0, 0.01, 0.0');

  step('add a load case from the keyboard: the drawing shows its head load');
  await page.focus(addButton('load-cases'));
  await page.keyboard.press('Enter');
  await settled(page);
  // The keyboard goes on in the new row: Tab from its load type to its first condition.
  assert.equal(await page.evaluate(() => document.activeElement.dataset.pointer), '/loading/loadCases/1/loadType');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.pointer), '/loading/loadCases/1/condition1');
  await page.keyboard.type('30000');
  await settled(page);
  assert.equal((await drawing(page)).load, 'V = 30000 lbsP = 50000 lbs');
  assert.equal((await drawing(page)).loadCase, '2');
  assert.equal((await headDeflections(page)).length, 2);

  step('a refused value marks its cell with the input error: a section length of -5');
  await page.click(cell('/sections/0/length'), { clickCount: 3 });
  await page.keyboard.type('-5');
  await settled(page);
  assert.equal(await outcome(page), 'failed');
  const refused = await page.$eval(cell('/sections/0/length'), (e) => [e.classList.contains('error'), e.title]);
  assert.equal(refused[0], true);
  assert.ok(refused[1].includes('The input value for the length of pile section 1 is'), refused[1]);
  await page.keyboard.press('Escape');
  await settled(page);
  assert.equal(await outcome(page), 'normal');
  assert.equal(await page.$(`${cell('/sections/0/length')}.error`), null);

  step('remove the first load case: the other moves up, in the tables and the text');
  await page.click('#table-load-cases tbody tr:first-child button[data-action="remove"]');
  await settled(page);
  assert.deepEqual(await block(page, 'LOADING', 2), ['1', '1, 1, 30000.0, 0.0, 50000.0, 1']);
  assert.equal(await page.$$eval('#table-load-cases tbody tr', (rows) => rows.length), 1);
  assert.equal((await drawing(page)).load, 'V = 30000 lbsP = 50000 lbs');
  const shown = await headDeflections(page);
  assert.equal(shown.length, 1);
  assert.notEqual(shown[0], firstDeflections[0]);

  step('save, and run the saved file with korva: the head deflections the page showed');
  await page.keyboard.down('Control');
  await page.keyboard.press('s');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => document.body.dataset.saved === 'pile.inp', { timeout: 20000 });
  const saved = readFileSync(path.join(folder, 'pile.inp'), 'utf8');
  assert.equal(saved, await text(page));
  execFileSync(korva, [path.join(folder, 'pile.inp'), '--json', '-o', work]);
  const results = JSON.parse(readFileSync(path.join(work, 'pile.json'), 'utf8'));
  const computed = results.loadCases.map((c) => c.summary.headDeflection);
  assert.equal(computed.length, shown.length);
  computed.forEach((value, k) => {
    const digits = (shown[k].split(/[.eE]/)[1] || '').length;
    assert.ok(Math.abs(value - Number(shown[k])) <= 0.5 * 10 ** -digits * Math.max(1, Math.abs(value)),
      `load case ${k + 1}: korva ${value}, the page ${shown[k]}`);
  });

  await page.evaluate(() => {
    document.activeElement.blur();
    document.getElementById('tables').scrollLeft = 0;
  });
  await page.screenshot({ path: path.join(artifacts, 'korva_serve_new_model.png') });
  assert.deepEqual(problems, [], 'no script error, no refused load');
  assert.deepEqual(elsewhere, [], 'the page loads nothing from elsewhere');
  console.log(`passed; screenshot in ${artifacts}`);
});
