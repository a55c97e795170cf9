// Reads a results page as the browser laid it out, for a test to judge: every chart's captions and
// tick labels, every table's headings and cells, the texts that show a number in exponent form,
// and the layout faults found: a text of a chart whose box leaves the chart, or two texts of one
// chart whose boxes overlap. Runs after the page's own scripts and writes its findings as JSON
// into <script type="application/json" id="korva-page-check">, which a browser run with
// --dump-dom hands back (a page driven by a browser library can read the same element).
(function () {
  var findings = { charts: [], tables: [], exponentTexts: [], problems: [] };
  var slack = 0.5;  // pixels of rounding allowed

  function overlap(a, b) {
    return Math.min(a.right, b.right) - Math.max(a.left, b.left) > slack &&
           Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > slack;
  }
  function kind(text) {
    var cls = text.getAttribute('class') || '';
    if (!cls && text.parentNode && text.parentNode.getAttribute) {
      cls = text.parentNode.getAttribute('class') || '';
    }
    return cls + (text.getAttribute('data-axis') ? ' ' + text.getAttribute('data-axis') : '');
  }
  function texts(svg, selector) {
    return Array.prototype.map.call(svg.querySelectorAll(selector), function (t) {
      return t.textContent;
    });
  }

  document.querySelectorAll('svg.chart').forEach(function (svg) {
    var id = svg.getAttribute('data-chart');
    var outer = svg.getBoundingClientRect();
    var inside = {
      left: outer.left + svg.clientLeft, top: outer.top + svg.clientTop,
      right: outer.left + svg.clientLeft + svg.clientWidth,
      bottom: outer.top + svg.clientTop + svg.clientHeight
    };
    var shown = Array.prototype.filter.call(svg.querySelectorAll('text'), function (t) {
      return t.textContent.trim() !== '';
    });
    var boxes = shown.map(function (t) { return t.getBoundingClientRect(); });
    shown.forEach(function (t, i) {
      var b = boxes[i];
      if (b.left < inside.left - slack || b.right > inside.right + slack ||
          b.top < inside.top - slack || b.bottom > inside.bottom + slack) {
        findings.problems.push(id + ': ' + kind(t) + ' "' + t.textContent + '" is clipped (' +
          [b.left - inside.left, b.top - inside.top, b.right - inside.left,
           b.bottom - inside.top].map(Math.round).join(' ') + ' in a chart of ' +
          Math.round(inside.right - inside.left) + ' x ' + Math.round(inside.bottom - inside.top) + ')');
      }
      for (var j = 0; j < i; ++j) {
        if (overlap(b, boxes[j])) {
          findings.problems.push(id + ': ' + kind(t) + ' "' + t.textContent + '" overlaps ' +
            kind(shown[j]) + ' "' + shown[j].textContent + '"');
        }
      }
    });
    findings.charts.push({
      id: id,
      xCaption: texts(svg, 'text.axis-caption[data-axis="x"]').join(''),
      yCaption: texts(svg, 'text.axis-caption[data-axis="y"]').join(''),
      xTicks: texts(svg, 'text.tick-label[data-axis="x"]'),
      yTicks: texts(svg, 'text.tick-label[data-axis="y"]')
    });
  });

  document.querySelectorAll('table').forEach(function (table) {
    var section = table.closest('section');
    var rows = [];
    table.querySelectorAll('tr').forEach(function (tr) {
      var cells = Array.prototype.filter.call(tr.querySelectorAll('td'), function (td) {
        return !td.classList.contains('text');  // names, not numbers
      });
      if (cells.length > 0) rows.push(cells.map(function (td) { return td.textContent; }));
    });
    findings.tables.push({
      id: section ? section.id : '',
      headings: Array.prototype.map.call(table.querySelectorAll('th'), function (th) {
        return th.textContent;
      }),
      rows: rows
    });
  });

  // Every text a reader sees, less the input file's own title lines (the user's words).
  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (var node = walker.nextNode(); node; node = walker.nextNode()) {
    var parent = node.parentNode;
    if (parent.closest('script, style, title, p.title')) continue;
    if (/\d\s*[eE][+-]?\d/.test(node.textContent)) findings.exponentTexts.push(node.textContent);
  }

  var out = document.createElement('script');
  out.type = 'application/json';
  out.id = 'korva-page-check';
  out.textContent = JSON.stringify(findings).replace(/</g, '\\u003c');
  document.body.appendChild(out);
})();
