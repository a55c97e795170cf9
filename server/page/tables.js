// korva serve: the tables of pile sections, soil layers, load cases, distributed loads and the
// LRFD loads and combinations, built on the JSON model document of the input (as the server gives
// it with every run). Every value of a row that is a number, a text or a yes/no is a cell, headed
// by its symbol and its unit in the file's unit system; a code is chosen by name from its list;
// a list inside a row (bars, strands, user curves, distributed points) opens in a sub-table.
// Rows are added, removed and moved with the buttons of each table. Every change goes to app.js
// as a change of the model, which it runs; the text follows from the run.
'use strict';

(function () {
  const TABLES = [
    { id: 'sections', title: 'Pile sections', pointer: '/sections', shown: () => true },
    { id: 'soil-layers', title: 'Soil layers', pointer: '/soilLayers', shown: () => true },
    { id: 'load-cases', title: 'Load cases', pointer: '/loading/loadCases',
      shown: (m) => !!m.loading },
    { id: 'distributed-loads', title: 'Distributed load', pointer: '/loading/distributedLoads',
      shown: (m) => !!m.loading },
    { id: 'lrfd-loads', title: 'LRFD loading groups', pointer: '/lrfdLoads',
      shown: (m) => !!m.lrfdLoads },
    { id: 'lrfd-combinations', title: 'LRFD combinations', pointer: '/lrfdCombinations',
      shown: (m) => !!m.lrfdCombinations },
  ];
  // The first row of a list that has none yet, by the list's pattern.
  const FIRST_ROWS = {
    '/loading/distributedLoads': () => ({ depth: 0, intensity: 0 }),
    '/lrfdLoads/*/distributedLoads': () => ({ depth: 0, load: 0 }),
    '/soilLayers/*/top/pyCurve': () => ({ y: 0, p: 0 }),
    '/soilLayers/*/bottom/pyCurve': () => ({ y: 0, p: 0 }),
    '/sections/*/concrete/stressStrainCurve': () => ({ strain: 0, stress: 0 }),
    '/sections/*/rebar/bars': () => ({ sizeCode: 0, diameter: 1, area: 0.79, x: 0, y: 0 }),
    '/sections/*/strands/positions': () => ({ sizeCode: 0, x: 0, y: 0 }),
    '/sections/*/userEi': () => ({ axialThrust: 0, points: [{ moment: 0, bendingStiffness: 1 }] }),
    '/sections/*/userEi/*/points': () => ({ moment: 0, bendingStiffness: 1 }),
  };
  // Lists that may be left out of the model: removing their last row removes the list.
  const OPTIONAL_LISTS = new Set(['/loading/distributedLoads', '/lrfdLoads/*/distributedLoads',
    '/sections/*/concrete/stressStrainCurve']);
  // Lists a row may leave out, shown as a column all the same so that they can be started.
  const OPTIONAL_ROW_LISTS = {
    '/lrfdLoads': [['distributedLoads']],
  };
  const NUMBER = /^\s*[-+]?(\d+\.?\d*|\.\d+)([eEdD][-+]?\d+)?\s*$/;

  let shape = '';            // the tables' rows and columns as last drawn
  let onChange = null;       // called with a function that changes the model
  let current = null;        // the model last drawn
  let lastEditable = true;   // and whether its cells could be edited
  const openLists = new Set(); // pointers of the lists shown in sub-tables
  let selectedLoadCase = 0;  // the load case whose head load the drawing shows
  let focusNext = '';        // what takes the focus once the tables are drawn again

  const fieldsTable = () => (window.korvaFields ? window.korvaFields : { fields: {} });
  const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
  const patternOf = (pointer) => pointer.replace(/\/\d+(?=\/|$)/g, '/*');
  const keysOf = (pointer) => pointer.split('/').slice(1);

  function valueAt(object, keys) {
    let value = object;
    for (const key of keys) {
      if (value === null || typeof value !== 'object' || !(key in value)) return undefined;
      value = value[key];
    }
    return value;
  }
  const pointerValue = (model, pointer) => valueAt(model, keysOf(pointer));

  function setPointer(model, pointer, value) {
    const keys = keysOf(pointer);
    let target = model;
    for (const key of keys.slice(0, -1)) target = target[key];
    target[keys[keys.length - 1]] = value;
  }

  // The unit system of the model: 'USCS', 'SI' or 'GENERAL' (a code may come by number).
  function unitSystem(model) {
    const units = model && model.options ? model.options.units : 'USCS';
    return { 1: 'USCS', 2: 'SI', 3: 'GENERAL' }[units] || units;
  }

  function field(pattern) {
    return fieldsTable().fields[pattern] || null;
  }

  // "E (psi)": the member's symbol and its unit in the file's unit system.
  function headerText(pattern, model) {
    const info = field(pattern);
    if (!info) return pattern.split('/').pop();
    const unit = info.units ? info.units[unitSystem(model)] : '';
    return unit ? `${info.symbol} (${unit})` : info.symbol;
  }

  function headerHelp(pattern) {
    const info = field(pattern);
    if (!info) return '';
    return [info.help, info.default ? `Default: ${info.default}.` : ''].filter(Boolean).join(' ');
  }

  // The paths of the values of an object: plain values, and lists as one column each.
  function leaves(value, path, out) {
    for (const [key, member] of Object.entries(value)) {
      const at = path.concat(key);
      if (isObject(member)) leaves(member, at, out);
      else out.push(at);
    }
    return out;
  }

  function columnsOf(rows, pattern) {
    const seen = new Map();
    for (const row of rows) {
      if (!isObject(row)) continue;
      for (const path of leaves(row, [], [])) seen.set(path.join('/'), path);
    }
    if (rows.length) {
      for (const path of OPTIONAL_ROW_LISTS[pattern] || []) seen.set(path.join('/'), path);
    }
    // The columns of one group (top, bottom, concrete, ...) side by side, the groups in the order
    // they first come.
    const groups = [];
    for (const path of seen.values()) {
      const group = path.slice(0, -1).join('/');
      if (!groups.includes(group)) groups.push(group);
    }
    const groupOf = (path) => groups.indexOf(path.slice(0, -1).join('/'));
    return [...seen.values()].sort((a, b) => groupOf(a) - groupOf(b));
  }

  function button(text, label, action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.title = label;
    b.setAttribute('aria-label', label);
    b.dataset.action = action;
    return b;
  }

  function codeCell(value, pointer, codes) {
    const select = document.createElement('select');
    select.dataset.pointer = pointer;
    const names = codes.map(([, name]) => name);
    const byNumber = new Map(codes.map(([number, name]) => [number, name]));
    const shown = typeof value === 'number' ? byNumber.get(value) : value;
    if (!names.includes(shown)) names.push(String(value));
    for (const name of names) {
      const option = document.createElement('option');
      option.value = name;
      option.textContent = name;
      select.append(option);
    }
    select.value = String(shown);
    return select;
  }

  function inputCell(value, pointer) {
    const input = document.createElement('input');
    input.dataset.pointer = pointer;
    if (typeof value === 'boolean') {
      input.type = 'checkbox';
      input.checked = value;
      return input;
    }
    input.type = 'text';
    input.value = String(value);
    input.spellcheck = false;
    input.autocomplete = 'off';
    input.dataset.kind = typeof value;
    const wide = typeof value === 'string' ? 26 : 12;
    input.size = Math.max(5, Math.min(wide, String(value).length + 1));
    return input;
  }

  function listCell(value, pointer) {
    const open = openLists.has(pointer);
    const b = button(`${value.length} ${open ? '▾' : '▸'}`, open ? 'Close the list' : 'Open the list',
      'list');
    b.dataset.list = pointer;
    b.classList.add('list');
    return b;
  }

  function cellFor(value, pointer, editable) {
    const cell = document.createElement('td');
    if (value === undefined && OPTIONAL_LISTS.has(patternOf(pointer))) value = [];
    if (value === undefined) return cell;
    let control;
    const info = field(patternOf(pointer));
    if (Array.isArray(value)) control = listCell(value, pointer);
    else if (info && info.codes) control = codeCell(value, pointer, info.codes);
    else control = inputCell(value, pointer);
    control.disabled = !editable && !Array.isArray(value);
    cell.append(control);
    return cell;
  }

  function headerRows(table, columns, pattern, model) {
    const head = table.createTHead();
    const groups = columns.map((path) => path.slice(0, -1).join(' '));
    if (groups.some(Boolean)) {
      const row = head.insertRow();
      row.className = 'groups';
      row.append(document.createElement('th'));
      for (let k = 0; k < columns.length;) {
        let span = 1;
        while (k + span < columns.length && groups[k + span] === groups[k]) span += 1;
        const th = document.createElement('th');
        th.colSpan = span;
        th.textContent = groups[k];
        row.append(th);
        k += span;
      }
      row.append(document.createElement('th'));
    }
    const row = head.insertRow();
    const number = document.createElement('th');
    number.textContent = '#';
    row.append(number);
    for (const path of columns) {
      const th = document.createElement('th');
      const member = `${pattern}/*/${path.join('/')}`;
      th.textContent = headerText(member, model);
      th.title = headerHelp(member);
      th.dataset.member = member;
      row.append(th);
    }
    row.append(document.createElement('th'));
  }

  function rowButtons(pointer, index, count, editable) {
    const cell = document.createElement('td');
    cell.className = 'row-actions';
    const up = button('↑', `Move row ${index + 1} up`, 'up');
    const down = button('↓', `Move row ${index + 1} down`, 'down');
    const remove = button('✕', `Remove row ${index + 1}`, 'remove');
    up.disabled = !editable || index === 0;
    down.disabled = !editable || index === count - 1;
    remove.disabled = !editable;
    for (const b of [up, down, remove]) {
      b.dataset.list = pointer;
      b.dataset.row = String(index);
      cell.append(b);
    }
    return cell;
  }

  // The table of the list at `pointer`, and after it the sub-tables of its open lists.
  function tableFor(title, pointer, rows, editable, model, id) {
    const pattern = patternOf(pointer);
    const columns = columnsOf(rows, pattern);
    const section = document.createElement('section');
    section.className = 'model-table';
    section.dataset.list = pointer;
    if (id) section.id = 'table-' + id;
    const heading = document.createElement('h3');
    heading.textContent = title;
    const add = button('+ Add row', `Add a row to ${title}`, 'add');
    add.dataset.list = pointer;
    add.disabled = !editable || (rows.length === 0 && !FIRST_ROWS[pattern]);
    heading.append(' ', add);
    const table = document.createElement('table');
    headerRows(table, columns, pattern, model);
    const body = table.createTBody();
    const subTables = [];
    rows.forEach((row, index) => {
      const tr = body.insertRow();
      tr.dataset.row = `${pointer}/${index}`;
      const number = document.createElement('td');
      number.className = 'row-number';
      number.textContent = String(index + 1);
      tr.append(number);
      for (const path of columns) {
        const at = `${pointer}/${index}/${path.join('/')}`;
        const value = valueAt(row, path);
        tr.append(cellFor(value, at, editable));
        if ((Array.isArray(value) || value === undefined) && openLists.has(at)) {
          subTables.push([`${title} › ${index + 1} › ${path.join(' ')}`, at, value || []]);
        }
      }
      tr.append(rowButtons(pointer, index, rows.length, editable));
    });
    section.append(heading, table);
    const parts = [section];
    for (const [subTitle, at, value] of subTables) {
      parts.push(...tableFor(subTitle, at, value, editable, model, ''));
    }
    return parts;
  }

  function shapeOf(model, editable) {
    const lists = [];
    const walk = (pointer, rows) => {
      const columns = columnsOf(rows, patternOf(pointer));
      lists.push([pointer, rows.length, columns.map((p) => p.join('/'))]);
      rows.forEach((row, index) => {
        if (!isObject(row)) return;
        for (const path of columns) {
          const at = `${pointer}/${index}/${path.join('/')}`;
          const value = valueAt(row, path);
          if (Array.isArray(value) || (value === undefined && OPTIONAL_LISTS.has(patternOf(at)))) {
            lists.push([at, value ? value.length : -1]);
            if (openLists.has(at)) walk(at, value || []);
          }
        }
      });
    };
    for (const entry of TABLES) {
      if (entry.shown(model)) walk(entry.pointer, pointerValue(model, entry.pointer) || []);
    }
    return JSON.stringify([lists, unitSystem(model), editable]);
  }

  function refreshValues(box, model, editable) {
    for (const control of box.querySelectorAll('[data-pointer]')) {
      control.disabled = !editable;
      if (control === document.activeElement) continue;
      const value = pointerValue(model, control.dataset.pointer);
      if (control.type === 'checkbox') control.checked = value === true;
      else control.value = value === undefined ? '' : String(value);
    }
  }

  // Draws the tables of `model`; with the same rows and columns as before only the values change,
  // and the cell being edited keeps what is typed in it.
  function render(model, editable, note) {
    const box = document.getElementById('tables');
    if (!model) {
      box.classList.add('stale');
      for (const control of box.querySelectorAll('input, select')) control.disabled = true;
      return;
    }
    current = model;
    lastEditable = editable;
    box.classList.remove('stale');
    const wanted = shapeOf(model, editable);
    if (wanted === shape) {
      refreshValues(box, model, editable);
    } else {
      const focused = document.activeElement && document.activeElement.dataset
        ? document.activeElement.dataset.pointer : undefined;
      const parts = [];
      for (const entry of TABLES) {
        if (!entry.shown(model)) continue;
        const rows = pointerValue(model, entry.pointer) || [];
        parts.push(...tableFor(entry.title, entry.pointer, rows, editable, model, entry.id));
      }
      box.replaceChildren(...parts);
      shape = wanted;
      const again = focused && box.querySelector(`[data-pointer="${focused}"]`);
      if (again) again.focus();
    }
    if (focusNext) {
      const next = box.querySelector(focusNext);
      if (next) next.focus();
      focusNext = '';
    }
    let noteBox = box.querySelector('p.note');
    if (note && !noteBox) {
      noteBox = document.createElement('p');
      noteBox.className = 'note';
      box.prepend(noteBox);
    }
    if (noteBox) noteBox.textContent = note || '';
    box.hidden = box.querySelectorAll('table').length === 0;
    markSelectedLoadCase();
    markErrors(null);
  }

  // ---- marks of refused values ------------------------------------------------------------

  function clearMarks(box) {
    for (const marked of box.querySelectorAll('.error')) {
      marked.classList.remove('error');
      if (marked.dataset.help !== undefined) {
        marked.title = marked.dataset.help;
        delete marked.dataset.help;
      }
    }
  }

  function mark(control, message) {
    control.classList.add('error');
    control.dataset.help = control.title || '';
    control.title = message;
  }

  // The row a message names: "section 2", "layer 3", "load case 1" (1-based), or -1.
  function namedRow(message) {
    const found = /\b(?:section|layer|load case|case|point|combination|load)\s+(\d+)/i.exec(message);
    return found ? Number(found[1]) - 1 : -1;
  }

  // Marks the cells of a failed run's values: those its text names by their JSON Pointer, and
  // the members whose values its input error refuses (in the row it names, or in every row).
  function markErrors(answer) {
    const box = document.getElementById('tables');
    clearMarks(box);
    if (!answer || answer.outcome !== 'failed') return;
    const message = answer.errorMessage || '';
    // A pointer to a value marks its cell; a pointer to an object (a rebar circle) its cells.
    const named = message.match(/\/[A-Za-z0-9_/]+/g) || [];
    for (const control of box.querySelectorAll('[data-pointer]')) {
      const pointer = control.dataset.pointer;
      if (named.some((p) => pointer === p || pointer.startsWith(p.replace(/\/$/, '') + '/'))) {
        mark(control, message);
      }
    }
    const number = /^INP0*(\d+)$/.exec(answer.errorKey || '');
    const members = number ? (fieldsTable().inputErrors || {})[number[1]] || [] : [];
    const row = namedRow(message);
    for (const control of box.querySelectorAll('[data-pointer]')) {
      const pointer = control.dataset.pointer;
      if (!members.includes(patternOf(pointer))) continue;
      const index = Number((/^\/[A-Za-z]+\/(\d+)/.exec(pointer) || [])[1]);
      if (row < 0 || index === row) mark(control, message);
    }
  }

  // ---- changes of the model ---------------------------------------------------------------

  function valueOf(control) {
    if (control.type === 'checkbox') return control.checked;
    const text = control.value;
    if (control.dataset.kind === 'number' && NUMBER.test(text)) {
      return Number(text.replace(/[dD]/, 'e'));
    }
    // Anything else goes as typed; the run says what is wrong with it.
    return text;
  }

  // A layer whose soil type changed keeps its depths and the properties the new type has too;
  // the others are dropped, the missing ones start at 0.
  function retypeLayer(layer, soilType) {
    const members = (fieldsTable().layerMembers || {})[soilType];
    layer.soilType = soilType;
    if (!members) return;
    for (const end of ['top', 'bottom']) {
      const old = layer[end] || {};
      const next = { depth: old.depth === undefined ? 0 : old.depth };
      for (const member of members) {
        if (member in old) next[member] = old[member];
        else if (member === 'pyCurve') next[member] = [{ y: 0, p: 0 }, { y: 1, p: 1 }];
        else if (member === 'fieldTest') next[member] = 'SPT';
        else next[member] = 0;
      }
      layer[end] = next;
    }
  }

  function edit(pointer, value) {
    if (!onChange) return;
    onChange((model) => {
      if (/^\/soilLayers\/\d+\/soilType$/.test(pointer)) {
        retypeLayer(pointerValue(model, pointer.replace(/\/soilType$/, '')), value);
      } else if (/^\/sections\/\d+\/type$/.test(pointer) && window.korvaTemplates) {
        const keys = keysOf(pointer);
        const sections = model.sections;
        sections[keys[1]] = window.korvaTemplates.sectionOfType(sections[keys[1]], value,
          unitSystem(model));
      } else {
        setPointer(model, pointer, value);
      }
    });
  }

  // A new row after the last: the last row again, a soil layer below the last one, or the first
  // row of its kind.
  function newRow(pattern, rows) {
    if (rows.length === 0) return FIRST_ROWS[pattern]();
    const row = structuredClone(rows[rows.length - 1]);
    if (pattern === '/soilLayers') {
      const thickness = Math.max(1, row.bottom.depth - row.top.depth);
      row.top = { ...structuredClone(rows[rows.length - 1].bottom) };
      row.bottom.depth = row.top.depth + thickness;
    } else if (isObject(row) && typeof row.depth === 'number' && rows.length > 0) {
      const before = rows.length > 1 ? rows[rows.length - 2].depth : 0;
      row.depth += Math.max(1, row.depth - before);
    } else if (isObject(row) && typeof row.name === 'string') {
      row.name = `${row.name} (copy)`;
    }
    return row;
  }

  function listAction(action, list, index) {
    const pattern = patternOf(list);
    onChange((model) => {
      let rows = pointerValue(model, list);
      if (!rows) {
        rows = [];
        setPointer(model, list, rows);
      }
      // The keyboard stays where it was: on the first cell of a new row, on the button of a moved
      // row, on the row that takes the place of a removed one.
      if (action === 'add') {
        rows.push(newRow(pattern, rows));
        focusNext = `tr[data-row="${list}/${rows.length - 1}"] [data-pointer]`;
        if (pattern === '/loading/loadCases') selectedLoadCase = rows.length - 1;
      } else if (action === 'remove') {
        rows.splice(index, 1);
        const next = Math.min(index, rows.length - 1);
        focusNext = `button[data-action="remove"][data-list="${list}"][data-row="${next}"]`;
        if (rows.length === 0 && OPTIONAL_LISTS.has(pattern)) {
          const keys = keysOf(list);
          delete pointerValue(model, '/' + keys.slice(0, -1).join('/'))[keys[keys.length - 1]];
        }
      } else {
        const other = action === 'up' ? index - 1 : index + 1;
        [rows[index], rows[other]] = [rows[other], rows[index]];
        focusNext = `button[data-action="${action}"][data-list="${list}"][data-row="${other}"]`;
      }
    });
  }

  function clicked(event) {
    const b = event.target.closest('button[data-action]');
    if (b) {
      const { action, list } = b.dataset;
      if (action === 'list') {
        if (openLists.has(list)) openLists.delete(list);
        else openLists.add(list);
        shape = '';
        const note = document.querySelector('#tables p.note');
        render(current, lastEditable, note ? note.textContent : '');
      } else if (onChange) {
        listAction(action, list, Number(b.dataset.row));
      }
      return;
    }
    const tr = event.target.closest('tr[data-row]');
    const caseRow = tr && /^\/loading\/loadCases\/(\d+)$/.exec(tr.dataset.row);
    if (caseRow) selectLoadCase(Number(caseRow[1]));
  }

  function selectLoadCase(index) {
    if (index === selectedLoadCase) return;
    selectedLoadCase = index;
    markSelectedLoadCase();
    if (window.korvaDrawing && current) window.korvaDrawing.draw(current, selectedLoadCase);
  }

  function markSelectedLoadCase() {
    for (const tr of document.querySelectorAll('#table-load-cases tbody tr')) {
      tr.classList.toggle('selected', tr.dataset.row === `/loading/loadCases/${selectedLoadCase}`);
    }
  }

  // ---- the keyboard ---------------------------------------------------------------------

  // Enter moves to the same column of the next row (Shift+Enter: the row above); Escape puts
  // back the value the cell had when the edit began. Tab moves along the row, as in any form.
  function keyDown(event) {
    const control = event.target;
    if (!control.dataset || !control.dataset.pointer) return;
    if (event.key === 'Escape' && control.dataset.before !== undefined) {
      event.preventDefault();
      if (control.value !== control.dataset.before) {
        control.value = control.dataset.before;
        edit(control.dataset.pointer, valueOf(control));
      }
      control.select && control.select();
    } else if (event.key === 'Enter' && control.tagName === 'INPUT') {
      event.preventDefault();
      const cell = control.closest('td');
      const row = cell.parentElement;
      const column = [...row.children].indexOf(cell);
      const next = event.shiftKey ? row.previousElementSibling : row.nextElementSibling;
      const target = next && next.children[column] &&
        next.children[column].querySelector('input, select');
      if (target) {
        target.focus();
        if (target.select) target.select();
      }
    }
  }

  function focused(event) {
    const control = event.target;
    if (control.dataset && control.dataset.pointer && control.type !== 'checkbox') {
      control.dataset.before = control.value;
    }
    const tr = control.closest && control.closest('tr[data-row]');
    const caseRow = tr && /^\/loading\/loadCases\/(\d+)$/.exec(tr.dataset.row);
    if (caseRow) selectLoadCase(Number(caseRow[1]));
  }

  function edited(event) {
    const control = event.target;
    if (!control.dataset || !control.dataset.pointer) return;
    edit(control.dataset.pointer, valueOf(control));
  }

  const box = document.getElementById('tables');
  box.addEventListener('input', (event) => {
    if (event.target.tagName !== 'SELECT') edited(event);
  });
  box.addEventListener('change', (event) => {
    if (event.target.tagName === 'SELECT') edited(event);
  });
  box.addEventListener('click', clicked);
  box.addEventListener('keydown', keyDown);
  box.addEventListener('focusin', focused);
  window.korvaTables = {
    render,
    markErrors,
    unitSystem,
    get selectedLoadCase() { return selectedLoadCase; },
    set onChange(callback) { onChange = callback; },
  };
})();
