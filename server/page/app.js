// korva serve: the editor page. It runs the input on the server as it is typed (a pause of
// RUN_DELAY_MS after the last keystroke), shows the results with the charts and tables of the
// results page, marks the line of an input error, and saves the file back to the folder.
'use strict';

const RUN_DELAY_MS = 150;
const params = new URLSearchParams(location.search);
const token = params.get('token') || '';

const $ = (id) => document.getElementById(id);
const state = {
  name: '',          // the file being edited, relative to the folder; '' for a new input
  savedText: '',     // its text as last read or saved
  files: [],
  runTimer: 0,
  runCount: 0,       // runs answered, for the page's own tests
  runSequence: 0,
  runAbort: null,
  model: null,       // the JSON model of the text, when the server has JSON models
  version: 0,        // counts the changes of the input (text or cells); a run answers for one
  changedAt: 0,      // when the input last changed (performance.now())
};

// Marks a change of the input, for the run that follows it (`byUser`: typed, not given back by
// a run).
function inputChanged(byUser = true) {
  state.version += 1;
  if (byUser) state.changedAt = performance.now();
  document.body.dataset.version = String(state.version);
}

window.korvaScriptErrors = 0;
window.addEventListener('error', () => {
  window.korvaScriptErrors += 1;
  document.documentElement.dataset.scriptErrors = String(window.korvaScriptErrors);
});

// ---- the server's API --------------------------------------------------------------------

function fileUrl(name) {
  return '/api/files/' + name.split('/').map(encodeURIComponent).join('/');
}

async function api(path, options = {}) {
  const headers = Object.assign({ 'X-Korva-Token': token }, options.headers || {});
  const response = await fetch(path, Object.assign({}, options, { headers }));
  const type = response.headers.get('Content-Type') || '';
  const body = type.startsWith('application/json') ? await response.json() : await response.text();
  if (!response.ok) {
    const message = typeof body === 'object' && body && body.error ? body.error : String(body);
    const error = new Error(message || 'HTTP ' + response.status);
    error.status = response.status;
    throw error;
  }
  return body;
}

// ---- the file list -----------------------------------------------------------------------

async function refreshFiles() {
  const listing = await api('/api/files');
  state.files = listing.files;
  $('folder').textContent = listing.folder;
  const list = $('file-list');
  list.replaceChildren();
  for (const file of listing.files) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = file.name;
    button.title = `${file.size} bytes, modified ${file.modified}`;
    button.dataset.name = file.name;
    if (file.name === state.name) button.classList.add('current');
    button.addEventListener('click', () => openFile(file.name));
    item.append(button);
    list.append(item);
  }
}

function isDirty() {
  return $('text').value !== state.savedText;
}

function showName() {
  $('file-name').textContent = state.name || 'new input';
  $('dirty').hidden = !isDirty();
  document.title = (state.name ? state.name + ' - ' : '') + 'Korva';
  for (const button of $('file-list').querySelectorAll('button')) {
    button.classList.toggle('current', button.dataset.name === state.name);
  }
  const url = new URL(location.href);
  if (state.name) url.searchParams.set('file', state.name);
  else url.searchParams.delete('file');
  history.replaceState(null, '', url);
}

async function openFile(name) {
  if (isDirty() && !confirm(`Discard the changes to ${state.name || 'the new input'}?`)) return;
  try {
    const text = await api(fileUrl(name));
    state.name = name;
    state.savedText = text;
    setText(text);
    showName();
    runNow();
  } catch (error) {
    saveStatus(`Cannot open ${name}: ${error.message}`);
  }
}

// ---- saving ------------------------------------------------------------------------------

function saveStatus(text) {
  $('save-status').textContent = text;
}

// Writes the file `name` of the folder; the server refuses to replace a file unless `replace`.
function putFile(name, text, replace) {
  return api(fileUrl(name) + (replace ? '?overwrite=yes' : ''),
    { method: 'PUT', body: text, headers: { 'Content-Type': 'text/plain; charset=utf-8' } });
}

async function saveAs(name, replace = name === state.name) {
  const text = $('text').value;
  try {
    await putFile(name, text, replace);
    state.name = name;
    state.savedText = text;
    saveStatus(`Saved ${name} at ${new Date().toLocaleTimeString()}`);
    document.body.dataset.saved = name;
    showName();
    await refreshFiles();
  } catch (error) {
    saveStatus(`Not saved: ${error.message}`);
  }
}

function save() {
  if (!state.name) {
    $('save-as-name').focus();
    saveStatus('Give the new input a name to save it as.');
    return;
  }
  saveAs(state.name);
}

function saveAsFromForm(event) {
  event.preventDefault();
  const name = $('save-as-name').value.trim();
  if (!name) return;
  const exists = state.files.some((f) => f.name === name);
  if (exists && name !== state.name && !confirm(`${name} exists. Replace it?`)) return;
  saveAs(name, exists);
}

// ---- the editor --------------------------------------------------------------------------

function lineCount(text) {
  let count = 1;
  for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) count += 1;
  return count;
}

function renderGutter() {
  const lines = $('gutter-lines');
  const wanted = lineCount($('text').value);
  while (lines.childElementCount < wanted) {
    const line = document.createElement('div');
    line.textContent = String(lines.childElementCount + 1);
    lines.append(line);
  }
  while (lines.childElementCount > wanted) lines.lastElementChild.remove();
  markError(state.errorLine, state.errorMessage);
}

function syncScroll() {
  const text = $('text');
  $('gutter').scrollTop = text.scrollTop;
  placeErrorMark();
}

function setText(text) {
  $('text').value = text;
  inputChanged();
  $('text').scrollTop = 0;
  renderGutter();
  syncScroll();
}

function lineHeight() {
  return parseFloat(getComputedStyle($('text')).lineHeight) || 18;
}

// The help of the keyword line under the pointer (fields.js): a section's keyword, or an OPTIONS
// line by its label; the text area's title shows it.
function keywordHelp(line) {
  const words = window.korvaFields ? window.korvaFields.keywords : {};
  const trimmed = line.trim();
  return words[trimmed] || words[trimmed.split(/\s+/)[0]] || '';
}

function showKeywordHelp(event) {
  const text = $('text');
  const padding = parseFloat(getComputedStyle(text).paddingTop) || 0;
  const index = Math.floor((event.offsetY + text.scrollTop - padding) / lineHeight());
  const line = text.value.split('\n')[index];
  const help = line === undefined ? '' : keywordHelp(line);
  if (text.title !== help) text.title = help;
}

function placeErrorMark() {
  const mark = $('error-mark');
  if (!state.errorLine) {
    mark.hidden = true;
    return;
  }
  const text = $('text');
  const padding = parseFloat(getComputedStyle(text).paddingTop) || 0;
  mark.style.top = `${padding + (state.errorLine - 1) * lineHeight() - text.scrollTop}px`;
  mark.hidden = false;
}

// Marks the input line of an error (0: none) in the gutter and under the text.
function markError(line, message) {
  state.errorLine = line || 0;
  state.errorMessage = message || '';
  const lines = $('gutter-lines').children;
  for (const marked of $('gutter-lines').querySelectorAll('.error')) {
    marked.classList.remove('error');
    marked.removeAttribute('title');
  }
  if (state.errorLine && state.errorLine <= lines.length) {
    const target = lines[state.errorLine - 1];
    target.classList.add('error');
    target.title = state.errorMessage;
  }
  placeErrorMark();
}

function showErrorBanner(answer) {
  const banner = $('error-banner');
  if (answer.outcome !== 'failed') {
    banner.hidden = true;
    banner.replaceChildren();
    return;
  }
  const where = document.createElement('span');
  where.className = 'where';
  where.textContent = (answer.errorLine ? `Line ${answer.errorLine}: ` : '') +
    (answer.errorKey || `the run failed with status ${answer.status}`);
  banner.replaceChildren(where, document.createTextNode('\n' + (answer.errorMessage || '')));
  banner.hidden = false;
}

// ---- the tables --------------------------------------------------------------------------

// 'document' (a JSON model document), 'keyword' (KORVAP6) or 'older' (the two older formats).
function textFormat(text) {
  const start = text.trimStart();
  if (start.startsWith('{')) return 'document';
  return /^KORVAP6(\s|,|$)/.test(start) ? 'keyword' : 'older';
}

function showTables(model) {
  const older = textFormat($('text').value) === 'older';
  window.korvaTables.render(model, !older,
    older ? 'Older-format input: edit the text, or convert it with korva convert to edit the tables.' : '');
  if (model) window.korvaDrawing.draw(model, window.korvaTables.selectedLoadCase);
}

// A cell or a row changed: the model changes at once (the tables and the drawing follow), and
// its run gives the text back.
function modelChanged(change) {
  if (!state.model) return;
  change(state.model);
  inputChanged();
  showTables(state.model);
  clearTimeout(state.runTimer);
  state.runTimer = setTimeout(() => runNow({ model: structuredClone(state.model) }), RUN_DELAY_MS);
}

// The text of a model that a run of the model read: its keyword text, or for a JSON document the
// document itself.
function textOfModel(answer) {
  return textFormat($('text').value) === 'document' ? answer.documentText : answer.text;
}

// ---- runs --------------------------------------------------------------------------------

function scheduleRun() {
  clearTimeout(state.runTimer);
  state.runTimer = setTimeout(runNow, RUN_DELAY_MS);
}

function runName() {
  return state.name || 'input.inp';
}

async function runNow(body) {
  clearTimeout(state.runTimer);
  const sequence = ++state.runSequence;
  if (state.runAbort) state.runAbort.abort();
  state.runAbort = new AbortController();
  const request = body || { text: $('text').value };
  request.name = runName();
  request.html = true;
  request.withModel = true;
  const version = state.version;
  const started = performance.now();
  setRunStatus('running', 'Running...');
  try {
    const answer = await api('/api/run', {
      method: 'POST',
      body: JSON.stringify(request),
      headers: { 'Content-Type': 'application/json' },
      signal: state.runAbort.signal,
    });
    if (sequence !== state.runSequence) return;
    // Edited while the run was on its way: the run of the edit is already scheduled, and this
    // answer's model and text are older than what is on the page.
    const outdated = version !== state.version;
    const textReplaced =
      showAnswer(answer, Math.round(performance.now() - started), !!request.model, outdated);
    // The results of the text as it is now, and how long after its last change they came.
    // A run of a model gives the text back: the text then shown is the one it ran.
    const answered = textReplaced ? state.version : version;
    document.body.dataset.answered = String(answered);
    if (answered === state.version) {
      document.body.dataset.delay = String(Math.round(performance.now() - state.changedAt));
    }
  } catch (error) {
    if (error.name === 'AbortError' || sequence !== state.runSequence) return;
    setRunStatus('failed', `The run was refused: ${error.message}`);
  }
}

function setRunStatus(kind, text) {
  const status = $('run-status');
  status.className = 'run-status ' + kind;
  status.textContent = text;
}

function outcomeText(answer, milliseconds) {
  if (answer.outcome === 'failed') {
    return `Failed: ${answer.errorKey || 'status ' + answer.status}` +
      (answer.errorLine ? ` on line ${answer.errorLine}` : '');
  }
  const warnings = answer.warnings.length ? ` with warnings ${answer.warnings.join(', ')}` : '';
  return `Ended normally${warnings} (${milliseconds} ms)`;
}

// Runs the results page's chart script again over the charts just inserted.
function drawCharts() {
  const script = document.createElement('script');
  script.src = '/static/viewer-charts.js';
  script.addEventListener('load', () => script.remove());
  document.body.append(script);
}

// Shows a run's answer; gives whether the text was replaced by the text of the model run.
function showAnswer(answer, milliseconds, ofModel, outdated = false) {
  state.runCount += 1;
  document.body.dataset.runs = String(state.runCount);
  document.body.dataset.outcome = answer.outcome;
  setRunStatus(answer.outcome, outcomeText(answer, milliseconds));
  const newText = ofModel && !outdated ? textOfModel(answer) : undefined;
  const textReplaced = newText !== undefined && newText !== $('text').value;
  if (textReplaced) {
    const scroll = $('text').scrollTop;
    $('text').value = newText;
    inputChanged(false);
    renderGutter();
    $('text').scrollTop = scroll;
  }
  markError(answer.errorLine, answer.errorMessage);
  showErrorBanner(answer);
  $('report').textContent = answer.report;
  const results = $('results');
  if (answer.results) {
    results.innerHTML = answer.resultsHtml || '';
    results.classList.remove('stale');
    drawCharts();
  } else {
    // The results of the last run that ended normally stay, dimmed, while the input is fixed.
    results.classList.add('stale');
  }
  if (!outdated) {
    if (answer.model) state.model = answer.model;
    // A model that cannot be read leaves the tables as they were, to be fixed where the error is.
    if (answer.model || !ofModel) showTables(answer.model);
  }
  window.korvaTables.markErrors(answer);
  showName();
  return textReplaced;
}

// ---- start -------------------------------------------------------------------------------

function start() {
  const text = $('text');
  text.addEventListener('input', () => {
    inputChanged();
    renderGutter();
    $('dirty').hidden = !isDirty();
    scheduleRun();
  });
  text.addEventListener('scroll', syncScroll);
  text.addEventListener('mousemove', showKeywordHelp);
  $('save').addEventListener('click', save);
  $('save-as-form').addEventListener('submit', saveAsFromForm);
  document.addEventListener('keydown', (event) => {
    if ((event.ctrlKey || event.metaKey) && event.key === 's') {
      event.preventDefault();
      save();
    }
  });
  window.addEventListener('beforeunload', (event) => {
    if (isDirty()) event.preventDefault();
  });
  window.korvaTables.onChange = modelChanged;
  window.korvaNew.start();
  renderGutter();
  refreshFiles()
    .then(() => {
      const wanted = params.get('file');
      if (wanted) return openFile(wanted);
      return undefined;
    })
    .catch((error) => saveStatus(`Cannot list the folder: ${error.message}`))
    .finally(() => { document.body.dataset.ready = '1'; });
}

start();
