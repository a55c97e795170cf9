// korva serve: new models from templates. "New" asks for a template and a file name, writes the
// template's text into the folder (asking before it replaces a file of that name) and opens it.
// Also the members a pile section starts with when its type is changed in the table.
'use strict';

(function () {
  function options(units, extra = {}) {
    return Object.assign({
      units, useLrfd: false, computeStiffnessMatrix: false, useTipShear: false,
      useSoilMovement: false, usePyModifiers: false, computeEiOnly: false, cyclicLoading: false,
      numberOfCycles: 0.0, maxIterations: 100, maxAllowableDeflection: 100.0,
      convergenceTolerance: 1e-5, pileIncrements: 100, printSummaryOnly: false,
      printingIncrement: 2, printPyCurves: false, computeInteraction: false,
    }, extra);
  }

  function layer(soilType, top, bottom) {
    return { soilType, top, bottom };
  }

  function shaft36(length) {
    return {
      type: 'drilledShaft', length, diameter: 36.0,
      concrete: { compressiveStrength: 4000.0, maxAggregateSize: 0.75 },
      rebar: {
        sameAsSectionAbove: false, yieldStress: 60000.0, elasticModulus: 29000000.0,
        circle: { positions: 12, barsPerBundle: 1, barDiameter: 1.128, barArea: 1.0, cover: 3.0,
          cageOffset: 0.0 },
      },
    };
  }

  function headLoad(shear, moment, axial) {
    return { loadType: 'shearAndMoment', condition1: shear, condition2: moment, axialLoad: axial,
      deflectionVsLength: false };
  }

  function model(title, rest) {
    return Object.assign({ format: 'korva-model', formatVersion: 1, title }, rest);
  }

  const TEMPLATES = [
    {
      id: 'steel-pipe-soft-clay',
      name: 'Steel pipe pile in soft clay',
      model: () => model(['Steel pipe pile 24 in diameter, 0.5 in wall, 60 ft long, in soft clay'], {
        options: options('USCS'),
        sections: [{ type: 'steelPipe', length: 60.0, diameter: 24.0, wallThickness: 0.5,
          yieldStress: 36000.0, elasticModulus: 29000000.0 }],
        soilLayers: [layer('SoftClay',
          { depth: 0.0, unitWeight: 50.0, undrainedShear: 300.0, epsilon50: 0.02 },
          { depth: 70.0, unitWeight: 55.0, undrainedShear: 900.0, epsilon50: 0.01 })],
        loading: { loadCases: [headLoad(15000.0, 0.0, 50000.0)] },
      }),
    },
    {
      id: 'drilled-shaft-sand-stiff-clay',
      name: 'Drilled shaft (bending stiffness from its section) in sand over stiff clay',
      model: () => model([
        'Drilled shaft 36 in diameter, 50 ft long, 12 #9 bars in a circle: its bending stiffness',
        'computed from the section, in sand over stiff clay below the water table'], {
        options: options('USCS'),
        sections: [shaft36(50.0)],
        soilLayers: [
          layer('Sand', { depth: 0.0, unitWeight: 115.0, frictionAngle: 32.0, pyModulus: 0.0 },
            { depth: 15.0, unitWeight: 115.0, frictionAngle: 34.0, pyModulus: 0.0 }),
          layer('StfClyBW',
            { depth: 15.0, unitWeight: 60.0, undrainedShear: 1500.0, epsilon50: 0.007, pyModulus: 0.0 },
            { depth: 60.0, unitWeight: 65.0, undrainedShear: 2500.0, epsilon50: 0.005, pyModulus: 0.0 }),
        ],
        loading: { loadCases: [headLoad(30000.0, 0.0, 200000.0)] },
      }),
    },
    {
      id: 'lrfd-drilled-shaft',
      name: 'LRFD drilled shaft',
      model: () => model([
        'LRFD drilled shaft 36 in diameter, 50 ft long, 12 #9 bars, in soft clay over sand',
        'Loading groups: dead, live and wind loads; three factored combinations'], {
        options: options('USCS', { useLrfd: true, printingIncrement: 10 }),
        sections: [shaft36(50.0)],
        soilLayers: [
          layer('SoftClay', { depth: 0.0, unitWeight: 55.0, undrainedShear: 400.0, epsilon50: 0.02 },
            { depth: 15.0, unitWeight: 58.0, undrainedShear: 600.0, epsilon50: 0.01 }),
          layer('Sand', { depth: 15.0, unitWeight: 62.0, frictionAngle: 32.0, pyModulus: 0.0 },
            { depth: 60.0, unitWeight: 64.0, frictionAngle: 35.0, pyModulus: 0.0 }),
        ],
        lrfdLoads: [
          { loadType: 'DL', horizontalForce: 4000.0, moment: 0.0, axialForce: 300000.0 },
          { loadType: 'LL', horizontalForce: 6000.0, moment: 150000.0, axialForce: 120000.0 },
          { loadType: 'W', horizontalForce: 15000.0, moment: 400000.0, axialForce: 0.0 },
        ],
        lrfdCombinations: [
          combination('Strength I', { DL: 1.25, LL: 1.75 }),
          combination('Strength III', { DL: 1.25, W: 1.4 }),
          combination('Service I', { DL: 1.0, LL: 1.0, W: 0.3 }),
        ],
      }),
    },
  ];

  function combination(name, factors) {
    const loadFactors = {};
    for (const type of ['DL', 'LL', 'EQ', 'IM', 'W', 'HW', 'Ice', 'Hs', 'Lr', 'Rn', 'Sn', 'Tm', 'Sp']) {
      loadFactors[type] = factors[type] || 0.0;
    }
    return { name, loadFactors, resistanceFactorFlexure: 0.75, resistanceFactorShear: 0.9 };
  }

  // What a section of a new type starts with (its length kept), in US customary or SI units;
  // types not listed keep their members, for the text or the run to say what they lack.
  const SECTION_STARTS = {
    steelPipe: {
      USCS: { diameter: 24.0, wallThickness: 0.5, yieldStress: 36000.0, elasticModulus: 29000000.0 },
      SI: { diameter: 610.0, wallThickness: 12.7, yieldStress: 250000.0, elasticModulus: 200000000.0 },
    },
    drilledShaft: {
      USCS: { ...shaft36(1) },
      SI: {
        diameter: 900.0, concrete: { compressiveStrength: 28000.0, maxAggregateSize: 19.0 },
        rebar: { sameAsSectionAbove: false, yieldStress: 420000.0, elasticModulus: 200000000.0,
          circle: { positions: 12, barsPerBundle: 1, barDiameter: 28.7, barArea: 645.0, cover: 75.0,
            cageOffset: 0.0 } },
      },
    },
  };

  // An elastic pile of circular section: a 24 in (610 mm) solid circle, E of concrete.
  function elasticCircle(diameter, modulus) {
    const end = { diameter, area: (Math.PI * diameter * diameter) / 4,
      inertia: (Math.PI * diameter ** 4) / 64 };
    return { elastic: { shape: 'circular', elasticModulus: modulus, top: { ...end },
      bottom: { ...end } } };
  }
  SECTION_STARTS.elastic = { USCS: elasticCircle(24.0, 3600000.0), SI: elasticCircle(610.0, 25000000.0) };

  function sectionOfType(section, type, unitSystem) {
    const start = SECTION_STARTS[type] && SECTION_STARTS[type][unitSystem];
    if (!start) return Object.assign({}, section, { type });
    const fresh = structuredClone(start);
    delete fresh.type;
    delete fresh.length;
    return Object.assign({ type, length: section.length }, fresh);
  }

  // ---- the New dialog -------------------------------------------------------------------

  const $ = (id) => document.getElementById(id);

  function status(text) {
    $('new-status').textContent = text;
  }

  function open() {
    status('');
    $('new-dialog').showModal();
    $('new-name').focus();
  }

  // The text of a template as the folder keeps it: keyword text, or the document for .json.
  async function templateText(template, name) {
    const answer = await api('/api/run', {
      method: 'POST',
      body: JSON.stringify({ model: template.model(), name }),
      headers: { 'Content-Type': 'application/json' },
    });
    const text = name.endsWith('.json') ? answer.documentText : answer.text;
    if (!text) throw new Error(answer.errorMessage || 'the template gave no text');
    return text;
  }

  async function create(event) {
    event.preventDefault();
    let name = $('new-name').value.trim();
    if (!name) return;
    if (!/\.(inp|json)$/.test(name)) name += '.inp';
    const template = TEMPLATES.find((t) => t.id === $('new-template').value);
    if (isDirty() && !confirm(`Discard the changes to ${state.name || 'the new input'}?`)) return;
    try {
      const text = await templateText(template, name);
      try {
        await putFile(name, text, false);
      } catch (error) {
        if (error.status !== 409) throw error;
        if (!confirm(`${name} exists. Replace it?`)) {
          status(`${name} was kept as it is.`);
          return;
        }
        await putFile(name, text, true);
      }
      $('new-dialog').close();
      state.savedText = $('text').value;
      await refreshFiles();
      await openFile(name);
      document.body.dataset.created = name;
    } catch (error) {
      status(`Not created: ${error.message}`);
    }
  }

  function start() {
    const select = $('new-template');
    for (const template of TEMPLATES) {
      const option = document.createElement('option');
      option.value = template.id;
      option.textContent = template.name;
      select.append(option);
    }
    $('new').addEventListener('click', open);
    $('new-form').addEventListener('submit', create);
    $('new-cancel').addEventListener('click', () => $('new-dialog').close());
  }

  window.korvaTemplates = { TEMPLATES, sectionOfType };
  window.korvaNew = { start };
})();
