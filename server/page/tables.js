// korva serve: the tables of pile sections, soil layers and load cases, built on the JSON model
// document of the input (as the server gives it with every run). Every value of a row that is a
// number, a text or a yes/no is a cell; nested lists (bars, strands, user curves) stay in the text.
// Editing a cell changes the model, which app.js runs; the text follows from the run.
'use strict';

(function () {
  const TABLES = [
    { id: 'sections', title: 'Pile sections', pointer: '/sections', rows: (m) => m.sections },
    { id: 'soil-layers', title: 'Soil layers', pointer: '/soilLayers', rows: (m) => m.soilLayers },
    { id: 'load-cases', title: 'Load cases', pointer: '/loading/loadCases',
      rows: (m) => m.loading && m.loading.loadCases },
  ];
  const NUMBER = /^\s*[-+]?(\d+\.?\d*|\.\d+)([eEdD][-+]?\d+)?\s*$/;

  let shape = '';     // the tables' rows and columns as last drawn
  let onEdit = null;  // called with (pointer, value) when a cell changes

  function isObject(value) {
    return value !== null && typeof value === 'object' && !Array.isArray(value);
  }

  // The paths of the plain values of an object, nested objects walked, lists left out.
  function leaves(value, path, out) {
    for (const [key, member] of Object.entries(value)) {
      const at = path.concat(key);
      if (isObject(member)) leaves(member, at, out);
      else if (!Array.isArray(member)) out.push(at);
    }
    return out;
  }

  // What a member means, its units and its allowed values (fields.js), for a column's header.
  function fieldHelp(pointer) {
    const fields = window.korvaFields ? window.korvaFields.fields : {};
    return fields[pointer] || '';
  }

  function columnsOf(rows) {
    const seen = new Map();
    for (const row of rows) {
      for (const path of leaves(row, [], [])) seen.set(path.join('/'), path);
    }
    return [...seen.values()];
  }

  function valueAt(object, path) {
    let value = object;
    for (const key of path) {
      if (value === null || typeof value !== 'object' || !(key in value)) return undefined;
      value = value[key];
    }
    return value;
  }

  function cellFor(value, pointer, editable) {
    const cell = document.createElement('td');
    if (value === undefined) return cell;
    const input = document.createElement('input');
    input.dataset.pointer = pointer;
    if (typeof value === 'boolean') {
      input.type = 'checkbox';
      input.checked = value;
    } else {
      input.type = 'text';
      input.value = String(value);
      input.spellcheck = false;
      input.dataset.kind = typeof value;
      input.size = Math.max(5, Math.min(typeof value === 'string' ? 26 : 14, String(value).length + 1));
    }
    input.disabled = !editable;
    cell.append(input);
    return cell;
  }

  function tableFor(spec, rows, editable) {
    const columns = columnsOf(rows);
    const section = document.createElement('section');
    section.id = 'table-' + spec.id;
    const heading = document.createElement('h3');
    heading.textContent = spec.title;
    const table = document.createElement('table');
    const head = table.createTHead().insertRow();
    const number = document.createElement('th');
    number.textContent = '#';
    head.append(number);
    for (const path of columns) {
      const th = document.createElement('th');
      th.textContent = path.join(' ');
      th.title = fieldHelp(`${spec.pointer}/*/${path.join('/')}`);
      head.append(th);
    }
    const body = table.createTBody();
    rows.forEach((row, index) => {
      const tr = body.insertRow();
      const number = document.createElement('td');
      number.textContent = String(index + 1);
      tr.append(number);
      for (const path of columns) {
        tr.append(cellFor(valueAt(row, path), `${spec.pointer}/${index}/${path.join('/')}`, editable));
      }
    });
    section.append(heading, table);
    return { section, columns };
  }

  function shapeOf(model) {
    return JSON.stringify(TABLES.map((spec) => {
      const rows = model ? spec.rows(model) || [] : [];
      return [rows.length, columnsOf(rows).map((p) => p.join('/'))];
    }));
  }

  // Draws the tables of `model`; with the same rows and columns as before only the values change,
  // and the cell being edited keeps what is typed in it.
  function render(model, editable, note) {
    const box = document.getElementById('tables');
    if (!model) {
      box.classList.add('stale');
      for (const input of box.querySelectorAll('input')) input.disabled = true;
      return;
    }
    box.classList.remove('stale');
    const wanted = shapeOf(model) + editable;
    if (wanted === shape) {
      for (const input of box.querySelectorAll('input[data-pointer]')) {
        input.disabled = !editable;
        if (input === document.activeElement) continue;
        const value = pointerValue(model, input.dataset.pointer);
        if (input.type === 'checkbox') input.checked = value === true;
        else input.value = value === undefined ? '' : String(value);
      }
    } else {
      const parts = [];
      for (const spec of TABLES) {
        const rows = spec.rows(model);
        if (rows && rows.length) parts.push(tableFor(spec, rows, editable).section);
      }
      box.replaceChildren(...parts);
      shape = wanted;
    }
    let noteBox = box.querySelector('p.note');
    if (note && !noteBox) {
      noteBox = document.createElement('p');
      noteBox.className = 'note';
      box.prepend(noteBox);
    }
    if (noteBox) noteBox.textContent = note || '';
    box.hidden = box.querySelectorAll('table').length === 0;
    markErrors('');
  }

  function pointerValue(model, pointer) {
    return valueAt(model, pointer.split('/').slice(1));
  }

  function setPointer(model, pointer, value) {
    const keys = pointer.split('/').slice(1);
    let target = model;
    for (const key of keys.slice(0, -1)) target = target[key];
    target[keys[keys.length - 1]] = value;
  }

  // Marks the cells that an error's text names by their JSON Pointer.
  function markErrors(message) {
    const box = document.getElementById('tables');
    for (const input of box.querySelectorAll('input.error')) input.classList.remove('error');
    for (const pointer of message.match(/\/[A-Za-z0-9_/]+/g) || []) {
      const input = box.querySelector(`input[data-pointer="${pointer}"]`);
      if (input) input.classList.add('error');
    }
  }

  function valueOf(input) {
    if (input.type === 'checkbox') return input.checked;
    const text = input.value;
    if (input.dataset.kind === 'number' && NUMBER.test(text)) return Number(text.replace(/[dD]/, 'e'));
    // Anything else goes as typed; the run says what is wrong with it.
    return text;
  }

  function edited(event) {
    const input = event.target;
    if (!input.dataset || !input.dataset.pointer || !onEdit) return;
    onEdit(input.dataset.pointer, valueOf(input));
  }

  document.getElementById('tables').addEventListener('input', edited);
  window.korvaTables = {
    render,
    markErrors,
    setPointer,
    set onEdit(callback) { onEdit = callback; },
  };
})();
