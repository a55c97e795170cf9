// korva serve: an elevation of the pile in its soil, drawn as SVG from the model: the sections by
// depth and width (widths to a scale of their own), the layers filled and labelled by soil type,
// depths along the pile in ft or m, the water table (at the top of the first layer of stiff clay
// with free water), the ground slope and the pile batter, and an arrow for the pile-head load of
// the selected load case. Drawn again after every change of the model.
'use strict';

(function () {
  const SVG = 'http://www.w3.org/2000/svg';
  const WIDTH = 320;
  const HEIGHT = 540;
  const LEFT = 52;       // the depth axis
  const RIGHT = WIDTH - 8;
  const TOP = 56;        // room for the head load
  const BOTTOM = 16;
  const PILE_X = 190;
  const PILE_WIDEST = 34; // pixels of the widest section

  // Fill of a layer by its soil type (name or number).
  const SOIL_FILLS = {
    SoftClay: '#cdb99a', SoftClyJ: '#cdb99a', StfClyBW: '#a98d66', StfClyAW: '#a98d66',
    StfClyAK: '#a98d66', Sand: '#f0da94', 'API Sand': '#f0da94', 'Liq Sand': '#e6d6b0',
    WeakRock: '#b4b4b4', 'Vuggy LS': '#c4c4c4', MassRock: '#9e9e9e', Piedmont: '#d9c49b',
    'Cem Silt': '#d6c8a4', 'KS Loess': '#e2d3a6', 'Elast SG': '#ccd6db', 'User p-y': '#d5dde1',
    'Frz Soil': '#dcf0fb',
  };
  const SOIL_NAMES = ['', 'SoftClay', 'StfClyBW', 'StfClyAW', 'StfClyAK', 'Sand', 'API Sand',
    'Liq Sand', 'WeakRock', 'Vuggy LS', 'Piedmont', 'Cem Silt', 'KS Loess', 'Elast SG',
    'User p-y', 'SoftClyJ', 'MassRock', 'Frz Soil'];
  const LOAD_TYPES = ['', 'shearAndMoment', 'shearAndSlope', 'shearAndRotationalStiffness',
    'deflectionAndMoment', 'deflectionAndSlope'];
  const UNITS = {
    USCS: { along: 'ft', force: 'lbs', moment: 'in-lbs', deflection: 'in' },
    SI: { along: 'm', force: 'kN', moment: 'kN-m', deflection: 'm' },
    GENERAL: { along: '', force: '', moment: '', deflection: '' },
  };

  const nameOf = (code, names) => (typeof code === 'number' ? names[code] || String(code) : code);
  const num = (v) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

  function element(name, attributes, text) {
    const node = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes || {})) node.setAttribute(key, value);
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // The width of a section across the pile (in or mm), whatever its type.
  function sectionWidth(section) {
    const elastic = section.elastic || {};
    const top = elastic.top || {};
    return num(section.diameter) || num(section.width) || num(top.diameter) || num(top.width) ||
      num(elastic.flangeWidth) || 1;
  }

  function niceStep(range) {
    const rough = range / 8;
    const power = 10 ** Math.floor(Math.log10(rough));
    return [1, 2, 5, 10].map((k) => k * power).find((step) => step >= rough) || power * 10;
  }

  function shown(value) {
    return Number(value.toPrecision(6)).toString();
  }

  function arrow(group, x1, y1, x2, y2, className) {
    group.append(element('line', { x1, y1, x2, y2, class: className, 'marker-end': 'url(#arrow-head)' }));
  }

  function headLoad(svg, loadCase, units, headY) {
    const group = element('g', { id: 'head-load', class: 'head-load' });
    const type = nameOf(loadCase.loadType, LOAD_TYPES);
    const byDeflection = type === 'deflectionAndMoment' || type === 'deflectionAndSlope';
    const first = num(loadCase.condition1);
    const direction = first < 0 ? -1 : 1;
    const start = PILE_X - direction * 70;
    arrow(group, start, headY, PILE_X - direction * 4, headY, 'load');
    const label = byDeflection ? `y = ${shown(first)} ${units.deflection}`
      : `V = ${shown(first)} ${units.force}`;
    group.append(element('text', { x: PILE_X - direction * 8, y: headY - 6, class: 'load-label',
      'text-anchor': direction > 0 ? 'end' : 'start' }, label.trim()));
    if ((type === 'shearAndMoment' || type === 'deflectionAndMoment') && num(loadCase.condition2)) {
      group.append(element('path', { d: `M ${PILE_X + 16} ${headY + 10} A 16 16 0 0 0 ${PILE_X + 16} ${headY - 22}`,
        class: 'load', fill: 'none', 'marker-end': 'url(#arrow-head)' }));
      group.append(element('text', { x: PILE_X + 34, y: headY - 12, class: 'load-label' },
        `M = ${shown(num(loadCase.condition2))} ${units.moment}`.trim()));
    }
    if (num(loadCase.axialLoad)) {
      arrow(group, PILE_X, headY - 46, PILE_X, headY - 4, 'load');
      group.append(element('text', { x: PILE_X + 6, y: headY - 36, class: 'load-label' },
        `P = ${shown(num(loadCase.axialLoad))} ${units.force}`.trim()));
    }
    group.dataset.loadType = type;
    svg.append(group);
  }

  function defs(svg) {
    const head = element('marker', { id: 'arrow-head', viewBox: '0 0 10 10', refX: 9, refY: 5,
      markerWidth: 7, markerHeight: 7, orient: 'auto-start-reverse' });
    head.append(element('path', { d: 'M 0 0 L 10 5 L 0 10 z', class: 'arrow-head' }));
    const d = element('defs');
    d.append(head);
    svg.append(d);
  }

  function draw(model, loadCaseIndex) {
    const svg = document.getElementById('drawing');
    const box = document.getElementById('drawing-box');
    if (!svg || !model) return;
    const units = UNITS[window.korvaTables.unitSystem(model)] || UNITS.GENERAL;
    const sections = Array.isArray(model.sections) ? model.sections : [];
    const layers = (Array.isArray(model.soilLayers) ? model.soilLayers : [])
      .filter((l) => l && l.top && l.bottom);
    const pileLength = sections.reduce((sum, s) => sum + Math.max(0, num(s.length)), 0);
    const depths = [0, pileLength];
    for (const l of layers) depths.push(num(l.top.depth), num(l.bottom.depth));
    const zMin = Math.min(...depths);
    const zMax = Math.max(...depths, zMin + 1);
    const scale = (HEIGHT - TOP - BOTTOM) / (zMax - zMin);
    const y = (z) => TOP + (z - zMin) * scale;

    svg.replaceChildren();
    svg.setAttribute('viewBox', `0 0 ${WIDTH} ${HEIGHT}`);
    defs(svg);
    const soil = element('g', { class: 'layers' });
    for (const layer of layers) {
      const name = nameOf(layer.soilType, SOIL_NAMES);
      const top = y(num(layer.top.depth));
      const height = Math.max(0, y(num(layer.bottom.depth)) - top);
      soil.append(element('rect', { x: LEFT, y: top, width: RIGHT - LEFT, height,
        fill: SOIL_FILLS[name] || '#e0e0e0', class: 'layer', 'data-soil-type': name }));
      if (height >= 12) {
        soil.append(element('text', { x: RIGHT - 4, y: top + Math.min(height / 2 + 4, 16),
          class: 'layer-label', 'text-anchor': 'end' }, name));
      }
    }
    svg.append(soil);

    const slopes = model.pileBatterAndSlope || {};
    if (layers.length) {
      const ground = y(num(layers[0].top.depth));
      const rise = Math.tan((num(slopes.groundSlopeAngle) * Math.PI) / 180);
      svg.append(element('line', { x1: LEFT, y1: ground - (LEFT - PILE_X) * rise, x2: RIGHT,
        y2: ground - (RIGHT - PILE_X) * rise, class: 'ground' }));
      if (num(slopes.groundSlopeAngle)) {
        svg.append(element('text', { x: RIGHT - 4, y: ground - 6, class: 'angle-label',
          'text-anchor': 'end' }, `slope ${shown(num(slopes.groundSlopeAngle))}°`));
      }
    }
    const water = layers.find((l) => nameOf(l.soilType, SOIL_NAMES) === 'StfClyBW');
    if (water) {
      const at = y(num(water.top.depth));
      svg.append(element('line', { x1: LEFT, y1: at, x2: RIGHT, y2: at, class: 'water' }));
      svg.append(element('path', { d: `M ${LEFT + 18} ${at - 9} l 10 0 l -5 8 z`, class: 'water-mark' }));
      svg.append(element('text', { x: LEFT + 32, y: at - 3, class: 'water-label' }, 'water table'));
    }

    const widest = Math.max(1, ...sections.map(sectionWidth));
    const pile = element('g', { class: 'pile',
      transform: `rotate(${-num(slopes.pileBatterAngle)} ${PILE_X} ${y(0)})` });
    let z = 0;
    for (const section of sections) {
      const length = Math.max(0, num(section.length));
      const w = Math.max(4, (sectionWidth(section) / widest) * PILE_WIDEST);
      pile.append(element('rect', { x: PILE_X - w / 2, y: y(z), width: w,
        height: length * scale, class: 'section', 'data-width': sectionWidth(section) }));
      z += length;
    }
    svg.append(pile);
    if (num(slopes.pileBatterAngle)) {
      svg.append(element('text', { x: PILE_X + 22, y: y(0) + 30, class: 'angle-label' },
        `batter ${shown(num(slopes.pileBatterAngle))}°`));
    }

    const axis = element('g', { class: 'axis' });
    axis.append(element('line', { x1: LEFT, y1: y(zMin), x2: LEFT, y2: y(zMax) }));
    const step = niceStep(zMax - zMin);
    const first = Math.ceil(zMin / step) * step;
    for (let k = 0, tick = first; k <= 20 && tick <= zMax + 1e-9; k += 1, tick = first + k * step) {
      axis.append(element('line', { x1: LEFT - 4, y1: y(tick), x2: LEFT, y2: y(tick) }));
      axis.append(element('text', { x: LEFT - 6, y: y(tick) + 4, 'text-anchor': 'end' },
        shown(tick)));
    }
    axis.append(element('text', { x: 4, y: TOP - 8, class: 'axis-title' },
      units.along ? `Depth (${units.along})` : 'Depth'));
    svg.append(axis);

    const cases = model.loading && Array.isArray(model.loading.loadCases) ? model.loading.loadCases : [];
    if (cases.length) {
      const index = Math.min(Math.max(0, loadCaseIndex || 0), cases.length - 1);
      headLoad(svg, cases[index], units, y(0));
      svg.querySelector('#head-load').dataset.loadCase = String(index + 1);
    }
    box.hidden = false;
    document.body.dataset.drawn = String(Number(document.body.dataset.drawn || 0) + 1);
  }

  window.korvaDrawing = { draw };
})();
