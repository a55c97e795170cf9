// The help korva serve's page shows for a member of the model (over a column of the tables)
// and for a keyword line of the input text: each member's symbol, units, meaning, range,
// default and codes, and the members of a soil layer by its type. Written by
// scripts/docs_input_reference.py --page-fields from the model's field table
// (scripts/model_schema.py): do not edit.
'use strict';

window.korvaFields = {
 "fields": {
  "/axialThrustLoads/*": {
   "symbol": "P",
   "help": "An axial thrust (lbs / kN). Units: lbs (US customary), kN (SI).",
   "units": {
    "USCS": "lbs",
    "SI": "kN"
   }
  },
  "/format": {
   "symbol": "Format",
   "help": "Always \"korva-model\"."
  },
  "/formatVersion": {
   "symbol": "Version",
   "help": "Version of the document format: 1."
  },
  "/groupEffectFactors/*/depth": {
   "symbol": "z",
   "help": "Depth below the pile head (ft / m). Units: ft (US customary), m (SI).",
   "units": {
    "USCS": "ft",
    "SI": "m"
   }
  },
  "/groupEffectFactors/*/pMultiplier": {
   "symbol": "p-multiplier",
   "help": "Multiplier of p."
  },
  "/groupEffectFactors/*/yMultiplier": {
   "symbol": "y-multiplier",
   "help": "Multiplier of y."
  },
  "/loading/distributedLoads/*/depth": {
   "symbol": "z",
   "help": "Depth (ft / m). Units: ft (US customary), m (SI).",
   "units": {
    "USCS": "ft",
    "SI": "m"
   }
  },
  "/loading/distributedLoads/*/intensity": {
   "symbol": "w",
   "help": "Load per length (lb/in / kN/m). Units: lb/in (US customary), kN/m (SI).",
   "units": {
    "USCS": "lb/in",
    "SI": "kN/m"
   }
  },
  "/loading/loadCases/*/axialLoad": {
   "symbol": "P",
   "help": "Axial thrust on the pile head (lbs / kN). Units: lbs (US customary), kN (SI).",
   "units": {
    "USCS": "lbs",
    "SI": "kN"
   }
  },
  "/loading/loadCases/*/condition1": {
   "symbol": "Condition 1",
   "help": "Shear (lbs / kN) for load types 1-3, deflection (in / m) for 4 and 5."
  },
  "/loading/loadCases/*/condition2": {
   "symbol": "Condition 2",
   "help": "Moment (in-lbs / kN-m) for load types 1 and 4, slope (radians) for 2 and 5, rotational stiffness (in-lbs/rad / kN-m/rad) for 3."
  },
  "/loading/loadCases/*/deflectionVsLength": {
   "symbol": "y vs L",
   "help": "Also compute the head deflection versus pile length for this load case. Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/loading/loadCases/*/loadType": {
   "symbol": "Load type",
   "help": "What the two conditions are. Given by name or by number: \"shearAndMoment\" (1), \"shearAndSlope\" (2), \"shearAndRotationalStiffness\" (3), \"deflectionAndMoment\" (4), \"deflectionAndSlope\" (5). Allowed: codes 1, 2, 3, 4, 5.",
   "range": "codes 1, 2, 3, 4, 5",
   "codes": [
    [
     1,
     "shearAndMoment"
    ],
    [
     2,
     "shearAndSlope"
    ],
    [
     3,
     "shearAndRotationalStiffness"
    ],
    [
     4,
     "deflectionAndMoment"
    ],
    [
     5,
     "deflectionAndSlope"
    ]
   ]
  },
  "/lrfdCombinations/*/loadFactors/DL": {
   "symbol": "DL",
   "help": "Load factor of DL."
  },
  "/lrfdCombinations/*/loadFactors/EQ": {
   "symbol": "EQ",
   "help": "Load factor of EQ."
  },
  "/lrfdCombinations/*/loadFactors/HW": {
   "symbol": "HW",
   "help": "Load factor of HW."
  },
  "/lrfdCombinations/*/loadFactors/Hs": {
   "symbol": "Hs",
   "help": "Load factor of Hs."
  },
  "/lrfdCombinations/*/loadFactors/IM": {
   "symbol": "IM",
   "help": "Load factor of IM."
  },
  "/lrfdCombinations/*/loadFactors/Ice": {
   "symbol": "Ice",
   "help": "Load factor of Ice."
  },
  "/lrfdCombinations/*/loadFactors/LL": {
   "symbol": "LL",
   "help": "Load factor of LL."
  },
  "/lrfdCombinations/*/loadFactors/Lr": {
   "symbol": "Lr",
   "help": "Load factor of Lr."
  },
  "/lrfdCombinations/*/loadFactors/Rn": {
   "symbol": "Rn",
   "help": "Load factor of Rn."
  },
  "/lrfdCombinations/*/loadFactors/Sn": {
   "symbol": "Sn",
   "help": "Load factor of Sn."
  },
  "/lrfdCombinations/*/loadFactors/Sp": {
   "symbol": "Sp",
   "help": "Load factor of Sp."
  },
  "/lrfdCombinations/*/loadFactors/Tm": {
   "symbol": "Tm",
   "help": "Load factor of Tm."
  },
  "/lrfdCombinations/*/loadFactors/W": {
   "symbol": "W",
   "help": "Load factor of W."
  },
  "/lrfdCombinations/*/name": {
   "symbol": "Name",
   "help": "Name of the combination. Allowed: up to 256 characters.",
   "range": "up to 256 characters"
  },
  "/lrfdCombinations/*/resistanceFactorFlexure": {
   "symbol": "φ flexure",
   "help": "Resistance factor for flexure."
  },
  "/lrfdCombinations/*/resistanceFactorShear": {
   "symbol": "φ shear",
   "help": "Resistance factor for shear."
  },
  "/lrfdLoads/*/axialForce": {
   "symbol": "P",
   "help": "Axial force (lbs / kN). Units: lbs (US customary), kN (SI).",
   "units": {
    "USCS": "lbs",
    "SI": "kN"
   }
  },
  "/lrfdLoads/*/distributedLoads/*/depth": {
   "symbol": "z",
   "help": "Depth (ft / m). Units: ft (US customary), m (SI).",
   "units": {
    "USCS": "ft",
    "SI": "m"
   }
  },
  "/lrfdLoads/*/distributedLoads/*/load": {
   "symbol": "w",
   "help": "Load per length (lb/in / kN/m). Units: lb/in (US customary), kN/m (SI).",
   "units": {
    "USCS": "lb/in",
    "SI": "kN/m"
   }
  },
  "/lrfdLoads/*/horizontalForce": {
   "symbol": "H",
   "help": "Horizontal force (lbs / kN). Units: lbs (US customary), kN (SI).",
   "units": {
    "USCS": "lbs",
    "SI": "kN"
   }
  },
  "/lrfdLoads/*/loadType": {
   "symbol": "Load type",
   "help": "LRFD load type. Given by name or by number: \"DL\" (1), \"LL\" (2), \"EQ\" (3), \"IM\" (4), \"W\" (5), \"HW\" (6), \"Ice\" (7), \"Hs\" (8), \"Lr\" (9), \"Rn\" (10), \"Sn\" (11), \"Tm\" (12), \"Sp\" (13). Allowed: codes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13.",
   "range": "codes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13",
   "codes": [
    [
     1,
     "DL"
    ],
    [
     2,
     "LL"
    ],
    [
     3,
     "EQ"
    ],
    [
     4,
     "IM"
    ],
    [
     5,
     "W"
    ],
    [
     6,
     "HW"
    ],
    [
     7,
     "Ice"
    ],
    [
     8,
     "Hs"
    ],
    [
     9,
     "Lr"
    ],
    [
     10,
     "Rn"
    ],
    [
     11,
     "Sn"
    ],
    [
     12,
     "Tm"
    ],
    [
     13,
     "Sp"
    ]
   ]
  },
  "/lrfdLoads/*/moment": {
   "symbol": "M",
   "help": "Moment (in-lbs / kN-m). Units: in-lbs (US customary), kN-m (SI).",
   "units": {
    "USCS": "in-lbs",
    "SI": "kN-m"
   }
  },
  "/options/computeEiOnly": {
   "symbol": "EI only",
   "help": "Compute nominal moment capacity and nonlinear bending stiffness only, for the thrusts of /axialThrustLoads; false: then analyse the pile under lateral load. Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/options/computeInteraction": {
   "symbol": "Interaction",
   "help": "Compute interaction diagrams (needs interactionCode). Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/options/computeStiffnessMatrix": {
   "symbol": "Stiffness matrix",
   "help": "Compute the pile-head stiffness matrix. Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/options/convergenceTolerance": {
   "symbol": "Tolerance",
   "help": "Deflection tolerance for convergence (in: 1E-10 to 0.1; m: 2.5E-12 to 0.00254; general units are not checked). Units: in (US customary), m (SI).",
   "units": {
    "USCS": "in",
    "SI": "m"
   }
  },
  "/options/cyclicLoading": {
   "symbol": "Cyclic",
   "help": "Cyclic loading (true) or static loading (false). Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/options/interactionCode": {
   "symbol": "Design code",
   "help": "Design code of the interaction diagrams; only with computeInteraction. Given by name or by number: \"AASHTO\" (1), \"ACI318\" (2), \"Eurocode2\" (3). Allowed: codes 1, 2, 3.",
   "range": "codes 1, 2, 3",
   "codes": [
    [
     1,
     "AASHTO"
    ],
    [
     2,
     "ACI318"
    ],
    [
     3,
     "Eurocode2"
    ]
   ]
  },
  "/options/maxAllowableDeflection": {
   "symbol": "y max",
   "help": "Deflection above which the solution is taken as failed (in / m). Units: in (US customary), m (SI).",
   "units": {
    "USCS": "in",
    "SI": "m"
   }
  },
  "/options/maxIterations": {
   "symbol": "Iterations",
   "help": "Iteration limit of the lateral solution. Allowed: ≥ 30; ≤ 1000.",
   "range": "≥ 30; ≤ 1000"
  },
  "/options/numberOfCycles": {
   "symbol": "Cycles",
   "help": "Number of cycles of cyclic loading (2 to 5000 when cyclic); written in six columns of the keyword format."
  },
  "/options/pileIncrements": {
   "symbol": "Increments",
   "help": "Number of finite-difference increments along the pile. Allowed: ≥ 40; ≤ 500.",
   "range": "≥ 40; ≤ 500"
  },
  "/options/printPyCurves": {
   "symbol": "Print p-y",
   "help": "Print p-y curves at the depths of /printedPyDepths. Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/options/printSummaryOnly": {
   "symbol": "Summary only",
   "help": "Print the summary tables only, without node tables. Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/options/printingIncrement": {
   "symbol": "Print every",
   "help": "Nodal spacing of the printed output points."
  },
  "/options/units": {
   "symbol": "Units",
   "help": "Unit system of every value of the document. Given by name or by number: \"USCS\" (1), \"SI\" (2), \"GENERAL\" (3). Allowed: codes 1, 2, 3.",
   "range": "codes 1, 2, 3",
   "codes": [
    [
     1,
     "USCS"
    ],
    [
     2,
     "SI"
    ],
    [
     3,
     "GENERAL"
    ]
   ]
  },
  "/options/useLrfd": {
   "symbol": "LRFD",
   "help": "Analyse the factored LRFD load combinations instead of /loading. Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/options/usePyModifiers": {
   "symbol": "p-y modifiers",
   "help": "Apply p-y modification factors for group action (/groupEffectFactors). Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/options/useSoilMovement": {
   "symbol": "Soil movement",
   "help": "Apply the soil movements of /soilMovements. Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/options/useTipShear": {
   "symbol": "Tip shear",
   "help": "Use the shear resistance at the pile tip (/tipShear). Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/pileBatterAndSlope/groundSlopeAngle": {
   "symbol": "θ slope",
   "help": "Ground slope angle (degrees). Units: deg (US customary), deg (SI).",
   "units": {
    "USCS": "deg",
    "SI": "deg"
   }
  },
  "/pileBatterAndSlope/pileBatterAngle": {
   "symbol": "θ batter",
   "help": "Pile batter angle (degrees). Units: deg (US customary), deg (SI).",
   "units": {
    "USCS": "deg",
    "SI": "deg"
   }
  },
  "/printedPyDepths/*": {
   "symbol": "z",
   "help": "A depth (ft / m). Units: ft (US customary), m (SI).",
   "units": {
    "USCS": "ft",
    "SI": "m"
   }
  },
  "/sections/*/casing/elasticModulus": {
   "symbol": "E",
   "help": "Elastic modulus of the steel (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/casing/wallThickness": {
   "symbol": "t",
   "help": "Wall thickness (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/casing/yieldStress": {
   "symbol": "fy",
   "help": "Yield stress of the steel (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/concrete/compressiveStrength": {
   "symbol": "f′c",
   "help": "Compressive strength f'c (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/concrete/maxAggregateSize": {
   "symbol": "Aggregate",
   "help": "Maximum coarse aggregate size (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/concrete/stressStrainCurve/*/strain": {
   "symbol": "ε",
   "help": "Strain."
  },
  "/sections/*/concrete/stressStrainCurve/*/stress": {
   "symbol": "σ",
   "help": "Stress (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/concrete/tensileStrength": {
   "symbol": "ft",
   "help": "Tensile strength (psi / kPa); absent: the default tensile strength is used. Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   },
   "default": "absent: the default tensile strength is used"
  },
  "/sections/*/core/elasticModulus": {
   "symbol": "E",
   "help": "Elastic modulus of the core (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/core/outsideDiameter": {
   "symbol": "D core",
   "help": "Outside diameter of the core (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/core/wallThickness": {
   "symbol": "t",
   "help": "Wall thickness of the core (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/core/yieldStress": {
   "symbol": "fy",
   "help": "Yield stress of the core (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/cornerChamfer": {
   "symbol": "Chamfer",
   "help": "Corner chamfer (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/depth": {
   "symbol": "h",
   "help": "Section depth in the direction of bending (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/diameter": {
   "symbol": "D",
   "help": "Diameter (in / mm). / Outside diameter (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/area": {
   "symbol": "A",
   "help": "Cross-sectional area (sq. in / sq. mm). Units: sq. in (US customary), sq. mm (SI).",
   "units": {
    "USCS": "sq. in",
    "SI": "sq. mm"
   }
  },
  "/sections/*/elastic/bottom/area": {
   "symbol": "A",
   "help": "Cross-sectional area (sq. in / sq. mm). Units: sq. in (US customary), sq. mm (SI).",
   "units": {
    "USCS": "sq. in",
    "SI": "sq. mm"
   }
  },
  "/sections/*/elastic/bottom/diameter": {
   "symbol": "D",
   "help": "Outside diameter (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/bottom/inertia": {
   "symbol": "I",
   "help": "Moment of inertia (in^4 / mm^4). Units: in^4 (US customary), mm^4 (SI).",
   "units": {
    "USCS": "in^4",
    "SI": "mm^4"
   }
  },
  "/sections/*/elastic/bottom/plasticMoment": {
   "symbol": "Mp",
   "help": "Plastic moment capacity (in-lbs / kN-m). Units: in-lbs (US customary), kN-m (SI).",
   "units": {
    "USCS": "in-lbs",
    "SI": "kN-m"
   }
  },
  "/sections/*/elastic/bottom/sectionDepth": {
   "symbol": "h",
   "help": "Section depth in the direction of bending (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/bottom/wallThickness": {
   "symbol": "t",
   "help": "Wall thickness (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/bottom/width": {
   "symbol": "b",
   "help": "Section width (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/drilledHoleDiameter": {
   "symbol": "D hole",
   "help": "Diameter of the drilled hole (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/elasticModulus": {
   "symbol": "E",
   "help": "Elastic modulus (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/elastic/flangeThickness": {
   "symbol": "tf",
   "help": "Flange thickness (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/flangeWidth": {
   "symbol": "bf",
   "help": "Flange width (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/inertia": {
   "symbol": "I",
   "help": "Moment of inertia (in^4 / mm^4). Units: in^4 (US customary), mm^4 (SI).",
   "units": {
    "USCS": "in^4",
    "SI": "mm^4"
   }
  },
  "/sections/*/elastic/plasticMoment": {
   "symbol": "Mp",
   "help": "Plastic moment capacity (in-lbs / kN-m). Units: in-lbs (US customary), kN-m (SI).",
   "units": {
    "USCS": "in-lbs",
    "SI": "kN-m"
   }
  },
  "/sections/*/elastic/sectionDepth": {
   "symbol": "h",
   "help": "Section depth (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/shape": {
   "symbol": "Shape",
   "help": "Cross-sectional shape.",
   "codes": [
    [
     1,
     "rectangular"
    ],
    [
     2,
     "circular"
    ],
    [
     3,
     "pipe"
    ],
    [
     4,
     "strongHPile"
    ],
    [
     5,
     "weakHPile"
    ],
    [
     6,
     "embeddedPole"
    ]
   ]
  },
  "/sections/*/elastic/top/area": {
   "symbol": "A",
   "help": "Cross-sectional area (sq. in / sq. mm). Units: sq. in (US customary), sq. mm (SI).",
   "units": {
    "USCS": "sq. in",
    "SI": "sq. mm"
   }
  },
  "/sections/*/elastic/top/diameter": {
   "symbol": "D",
   "help": "Outside diameter (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/top/inertia": {
   "symbol": "I",
   "help": "Moment of inertia (in^4 / mm^4). Units: in^4 (US customary), mm^4 (SI).",
   "units": {
    "USCS": "in^4",
    "SI": "mm^4"
   }
  },
  "/sections/*/elastic/top/plasticMoment": {
   "symbol": "Mp",
   "help": "Plastic moment capacity (in-lbs / kN-m). Units: in-lbs (US customary), kN-m (SI).",
   "units": {
    "USCS": "in-lbs",
    "SI": "kN-m"
   }
  },
  "/sections/*/elastic/top/sectionDepth": {
   "symbol": "h",
   "help": "Section depth in the direction of bending (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/top/wallThickness": {
   "symbol": "t",
   "help": "Wall thickness (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/top/width": {
   "symbol": "b",
   "help": "Section width (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elastic/webThickness": {
   "symbol": "tw",
   "help": "Web thickness (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/elasticModulus": {
   "symbol": "E",
   "help": "Elastic modulus of the steel (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/length": {
   "symbol": "L",
   "help": "Length of the section along the pile (ft / m). Units: ft (US customary), m (SI). Allowed: above 0 (input error 57).",
   "units": {
    "USCS": "ft",
    "SI": "m"
   },
   "range": "above 0 (input error 57)"
  },
  "/sections/*/rebar/bars/*/area": {
   "symbol": "A",
   "help": "Bar area (sq. in / sq. mm). Units: sq. in (US customary), sq. mm (SI).",
   "units": {
    "USCS": "sq. in",
    "SI": "sq. mm"
   }
  },
  "/sections/*/rebar/bars/*/diameter": {
   "symbol": "D",
   "help": "Bar diameter (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/rebar/bars/*/sizeCode": {
   "symbol": "Size",
   "help": "Bar size code (stored and printed)."
  },
  "/sections/*/rebar/bars/*/x": {
   "symbol": "x",
   "help": "x coordinate from the centre of the section (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/rebar/bars/*/y": {
   "symbol": "y",
   "help": "y coordinate from the centre of the section (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/rebar/circle/barArea": {
   "symbol": "Ab",
   "help": "Area of one bar (sq. in / sq. mm). Units: sq. in (US customary), sq. mm (SI).",
   "units": {
    "USCS": "sq. in",
    "SI": "sq. mm"
   }
  },
  "/sections/*/rebar/circle/barDiameter": {
   "symbol": "db",
   "help": "Bar diameter (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/rebar/circle/barsPerBundle": {
   "symbol": "Per bundle",
   "help": "Bars per bundle at each position (1, 2 or 3). Allowed: ≥ 1; ≤ 3.",
   "range": "≥ 1; ≤ 3"
  },
  "/sections/*/rebar/circle/cageOffset": {
   "symbol": "Offset",
   "help": "Offset of the whole cage along y (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/rebar/circle/cover": {
   "symbol": "Cover",
   "help": "Clear cover to the bars (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/rebar/circle/positions": {
   "symbol": "Bars",
   "help": "Number of bar positions on the circle. Allowed: ≥ 1; ≤ 300.",
   "range": "≥ 1; ≤ 300"
  },
  "/sections/*/rebar/elasticModulus": {
   "symbol": "E",
   "help": "Elastic modulus of the bars (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/rebar/sameAsSectionAbove": {
   "symbol": "As above",
   "help": "The bar arrangement is that of the section above (stored only). Allowed: YES / NO.",
   "range": "YES / NO"
  },
  "/sections/*/rebar/yieldStress": {
   "symbol": "fy",
   "help": "Yield stress of the bars (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/sections/*/strands/autoPositioned/count": {
   "symbol": "Strands",
   "help": "Number of strands. Allowed: ≥ 0; ≤ 300.",
   "range": "≥ 0; ≤ 300"
  },
  "/sections/*/strands/autoPositioned/cover": {
   "symbol": "Cover",
   "help": "Concrete cover over the strands (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/strands/autoPositioned/pattern": {
   "symbol": "Pattern",
   "help": "Layout: 0 on a circle, 1 and 2 along a square; any other value places none."
  },
  "/sections/*/strands/autoPositioned/sizeCode": {
   "symbol": "Size",
   "help": "Size code of the strand table, for every strand."
  },
  "/sections/*/strands/initialPrestressForce": {
   "symbol": "Pi",
   "help": "Initial prestressing force (lbs / kN). Units: lbs (US customary), kN (SI).",
   "units": {
    "USCS": "lbs",
    "SI": "kN"
   }
  },
  "/sections/*/strands/positions/*/sizeCode": {
   "symbol": "Size",
   "help": "Size code of the strand table."
  },
  "/sections/*/strands/positions/*/x": {
   "symbol": "x",
   "help": "x coordinate from the centre of the section (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/strands/positions/*/y": {
   "symbol": "y",
   "help": "y coordinate from the centre of the section (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/strands/prestressLossFraction": {
   "symbol": "Loss",
   "help": "Fraction of the prestress lost. Allowed: 0 to 1.",
   "range": "0 to 1"
  },
  "/sections/*/strands/strandType": {
   "symbol": "Strand type",
   "help": "Strand type of the strand table. Given by name or by number: \"PCI 250\" (0), \"PCI 270\" (1), \"PCI 300\" (2), \"Smooth 145 ksi bars\" (3), \"Smooth 160 ksi bars\" (4), \"Deformed bars (150-160 ksi)\" (5). Allowed: codes 0, 1, 2, 3, 4, 5.",
   "range": "codes 0, 1, 2, 3, 4, 5",
   "codes": [
    [
     0,
     "PCI 250"
    ],
    [
     1,
     "PCI 270"
    ],
    [
     2,
     "PCI 300"
    ],
    [
     3,
     "Smooth 145 ksi bars"
    ],
    [
     4,
     "Smooth 160 ksi bars"
    ],
    [
     5,
     "Deformed bars (150-160 ksi)"
    ]
   ]
  },
  "/sections/*/type": {
   "symbol": "Section type",
   "help": "Section type.",
   "codes": [
    [
     0,
     "rectangularConcrete"
    ],
    [
     1,
     "drilledShaft"
    ],
    [
     2,
     "drilledShaftWithCasing"
    ],
    [
     3,
     "drilledShaftWithCasingAndCore"
    ],
    [
     -3,
     "drilledShaftWithCasingAndVoidCore"
    ],
    [
     4,
     "steelPipe"
    ],
    [
     5,
     "circularSolidPrestressed"
    ],
    [
     6,
     "circularHollowPrestressed"
    ],
    [
     7,
     "squareSolidPrestressed"
    ],
    [
     8,
     "squareHollowPrestressed"
    ],
    [
     9,
     "octagonalSolidPrestressed"
    ],
    [
     10,
     "octagonalHollowPrestressed"
    ],
    [
     11,
     "elastic"
    ],
    [
     12,
     "elasticPlastic"
    ],
    [
     13,
     "userNonlinearEi"
    ],
    [
     14,
     "micropile"
    ]
   ]
  },
  "/sections/*/userEi/*/axialThrust": {
   "symbol": "P",
   "help": "Axial thrust of the curve (lbs / kN). Units: lbs (US customary), kN (SI).",
   "units": {
    "USCS": "lbs",
    "SI": "kN"
   }
  },
  "/sections/*/userEi/*/points/*/bendingStiffness": {
   "symbol": "EI",
   "help": "Bending stiffness EI (lb-in^2 / kN-m^2). Units: lb-in^2 (US customary), kN-m^2 (SI).",
   "units": {
    "USCS": "lb-in^2",
    "SI": "kN-m^2"
   }
  },
  "/sections/*/userEi/*/points/*/moment": {
   "symbol": "M",
   "help": "Bending moment (in-lbs / kN-m). Units: in-lbs (US customary), kN-m (SI).",
   "units": {
    "USCS": "in-lbs",
    "SI": "kN-m"
   }
  },
  "/sections/*/voidDiameter": {
   "symbol": "D void",
   "help": "Diameter of the void (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/wallThickness": {
   "symbol": "t",
   "help": "Wall thickness (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/width": {
   "symbol": "b",
   "help": "Section width, the face loaded by the soil (in / mm). / Width (in / mm). / Width across flats (in / mm). / Section width (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/sections/*/yieldStress": {
   "symbol": "fy",
   "help": "Yield stress of the steel (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/soilLayers/*/bottom/cohesion": {
   "symbol": "c",
   "help": "Cohesion c (psf / kPa). Units: psf (US customary), kPa (SI). Allowed: above 0 (input error 48).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   },
   "range": "above 0 (input error 48)"
  },
  "/soilLayers/*/bottom/compressiveStrength": {
   "symbol": "qu",
   "help": "Uniaxial compressive strength of the rock (psi / kPa). Units: psi (US customary), kPa (SI). Allowed: above 0 (input errors 16, 62); weak rock 100 to 1,000 psi and vuggy limestone 1,000 to 2,500 psi expected (warnings).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   },
   "range": "above 0 (input errors 16, 62); weak rock 100 to 1,000 psi and vuggy limestone 1,000 to 2,500 psi expected (warnings)"
  },
  "/soilLayers/*/bottom/coneTipResistance": {
   "symbol": "qc",
   "help": "Cone tip resistance qc (psf / kPa). Units: psf (US customary), kPa (SI).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   }
  },
  "/soilLayers/*/bottom/depth": {
   "symbol": "z",
   "help": "Depth below the pile head (ft / m). Units: ft (US customary), m (SI).",
   "units": {
    "USCS": "ft",
    "SI": "m"
   }
  },
  "/soilLayers/*/bottom/dilatometerModulus": {
   "symbol": "ED",
   "help": "Dilatometer modulus (psf / kPa). Units: psf (US customary), kPa (SI).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   }
  },
  "/soilLayers/*/bottom/epsilon50": {
   "symbol": "ε50",
   "help": "Strain at half the strength, epsilon-50 (0: the default). Allowed: 0, or typically 0.004 to 0.02.",
   "range": "0, or typically 0.004 to 0.02",
   "default": "0: the default"
  },
  "/soilLayers/*/bottom/fieldTest": {
   "symbol": "Test",
   "help": "Field test of the Piedmont residual soil: \"SPT\" (1), \"CPT\" (2), \"DMT\" (3), \"PMT\" (4), or another number.",
   "codes": [
    [
     1,
     "SPT"
    ],
    [
     2,
     "CPT"
    ],
    [
     3,
     "DMT"
    ],
    [
     4,
     "PMT"
    ]
   ]
  },
  "/soilLayers/*/bottom/frictionAngle": {
   "symbol": "φ′",
   "help": "Friction angle (degrees). Units: deg (US customary), deg (SI). Allowed: above 0 (input errors 1, 8, 10); 20 to 48 expected (warnings 302, 303).",
   "units": {
    "USCS": "deg",
    "SI": "deg"
   },
   "range": "above 0 (input errors 1, 8, 10); 20 to 48 expected (warnings 302, 303)"
  },
  "/soilLayers/*/bottom/intactRockModulus": {
   "symbol": "Ei",
   "help": "Modulus of the intact rock (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/soilLayers/*/bottom/jFactor": {
   "symbol": "J",
   "help": "Soft clay factor J. Allowed: typically 0.25 to 0.5.",
   "range": "typically 0.25 to 0.5"
  },
  "/soilLayers/*/bottom/krm": {
   "symbol": "krm",
   "help": "Strain factor krm of weak rock. Allowed: above 0 (input error 63); 0.00005 to 0.0005 expected (warnings 316, 317).",
   "range": "above 0 (input error 63); 0.00005 to 0.0005 expected (warnings 316, 317)"
  },
  "/soilLayers/*/bottom/pressuremeterModulus": {
   "symbol": "EPMT",
   "help": "Pressuremeter modulus (psf / kPa). Units: psf (US customary), kPa (SI).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   }
  },
  "/soilLayers/*/bottom/pyCurve/*/p": {
   "symbol": "p",
   "help": "Soil resistance p (lb/in / kN/m). Units: lb/in (US customary), kN/m (SI).",
   "units": {
    "USCS": "lb/in",
    "SI": "kN/m"
   }
  },
  "/soilLayers/*/bottom/pyCurve/*/y": {
   "symbol": "y",
   "help": "Deflection y (in / m). Units: in (US customary), m (SI).",
   "units": {
    "USCS": "in",
    "SI": "m"
   }
  },
  "/soilLayers/*/bottom/pyModulus": {
   "symbol": "k",
   "help": "p-y subgrade modulus k (pci / kN/m3; 0: the default). Units: pci (US customary), kN/m3 (SI).",
   "units": {
    "USCS": "pci",
    "SI": "kN/m3"
   },
   "default": "0: the default"
  },
  "/soilLayers/*/bottom/rockMassModulus": {
   "symbol": "Em",
   "help": "Initial modulus of the rock mass Em (psi / kPa; 0: the default). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   },
   "default": "0: the default"
  },
  "/soilLayers/*/bottom/rqd": {
   "symbol": "RQD",
   "help": "Rock quality designation RQD (percent). Units: % (US customary), % (SI). Allowed: 0 to 100 (input error 49).",
   "units": {
    "USCS": "%",
    "SI": "%"
   },
   "range": "0 to 100 (input error 49)"
  },
  "/soilLayers/*/bottom/sptBlowCount": {
   "symbol": "N60",
   "help": "SPT blow count N60."
  },
  "/soilLayers/*/bottom/subgradeModulus": {
   "symbol": "Es",
   "help": "Elastic subgrade modulus (pci / kN/m3). Units: pci (US customary), kN/m3 (SI).",
   "units": {
    "USCS": "pci",
    "SI": "kN/m3"
   }
  },
  "/soilLayers/*/bottom/undrainedShear": {
   "symbol": "cu",
   "help": "Undrained shear strength c (psf / kPa). Units: psf (US customary), kPa (SI). Allowed: above 0 (input errors 12 to 14, 71); soft clay up to 1,250 psf (59.85 kPa), stiff clays 500 to 8,000 psf, as the criteria were developed for (warnings).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   },
   "range": "above 0 (input errors 12 to 14, 71); soft clay up to 1,250 psf (59.85 kPa), stiff clays 500 to 8,000 psf, as the criteria were developed for (warnings)"
  },
  "/soilLayers/*/bottom/unitWeight": {
   "symbol": "γ′",
   "help": "Effective unit weight (pcf / kN/m3). Units: pcf (US customary), kN/m3 (SI).",
   "units": {
    "USCS": "pcf",
    "SI": "kN/m3"
   }
  },
  "/soilLayers/*/soilType": {
   "symbol": "Soil type",
   "help": "Soil type: the p-y criterion.",
   "codes": [
    [
     1,
     "SoftClay"
    ],
    [
     2,
     "StfClyBW"
    ],
    [
     3,
     "StfClyAW"
    ],
    [
     4,
     "StfClyAK"
    ],
    [
     5,
     "Sand"
    ],
    [
     6,
     "API Sand"
    ],
    [
     7,
     "Liq Sand"
    ],
    [
     8,
     "WeakRock"
    ],
    [
     9,
     "Vuggy LS"
    ],
    [
     10,
     "Piedmont"
    ],
    [
     11,
     "Cem Silt"
    ],
    [
     12,
     "KS Loess"
    ],
    [
     13,
     "Elast SG"
    ],
    [
     14,
     "User p-y"
    ],
    [
     15,
     "SoftClyJ"
    ],
    [
     16,
     "MassRock"
    ],
    [
     17,
     "Frz Soil"
    ]
   ]
  },
  "/soilLayers/*/top/cohesion": {
   "symbol": "c",
   "help": "Cohesion c (psf / kPa). Units: psf (US customary), kPa (SI). Allowed: above 0 (input error 48).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   },
   "range": "above 0 (input error 48)"
  },
  "/soilLayers/*/top/compressiveStrength": {
   "symbol": "qu",
   "help": "Uniaxial compressive strength of the rock (psi / kPa). Units: psi (US customary), kPa (SI). Allowed: above 0 (input errors 16, 62); weak rock 100 to 1,000 psi and vuggy limestone 1,000 to 2,500 psi expected (warnings).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   },
   "range": "above 0 (input errors 16, 62); weak rock 100 to 1,000 psi and vuggy limestone 1,000 to 2,500 psi expected (warnings)"
  },
  "/soilLayers/*/top/coneTipResistance": {
   "symbol": "qc",
   "help": "Cone tip resistance qc (psf / kPa). Units: psf (US customary), kPa (SI).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   }
  },
  "/soilLayers/*/top/depth": {
   "symbol": "z",
   "help": "Depth below the pile head (ft / m). Units: ft (US customary), m (SI).",
   "units": {
    "USCS": "ft",
    "SI": "m"
   }
  },
  "/soilLayers/*/top/dilatometerModulus": {
   "symbol": "ED",
   "help": "Dilatometer modulus (psf / kPa). Units: psf (US customary), kPa (SI).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   }
  },
  "/soilLayers/*/top/epsilon50": {
   "symbol": "ε50",
   "help": "Strain at half the strength, epsilon-50 (0: the default). Allowed: 0, or typically 0.004 to 0.02.",
   "range": "0, or typically 0.004 to 0.02",
   "default": "0: the default"
  },
  "/soilLayers/*/top/fieldTest": {
   "symbol": "Test",
   "help": "Field test of the Piedmont residual soil: \"SPT\" (1), \"CPT\" (2), \"DMT\" (3), \"PMT\" (4), or another number.",
   "codes": [
    [
     1,
     "SPT"
    ],
    [
     2,
     "CPT"
    ],
    [
     3,
     "DMT"
    ],
    [
     4,
     "PMT"
    ]
   ]
  },
  "/soilLayers/*/top/frictionAngle": {
   "symbol": "φ′",
   "help": "Friction angle (degrees). Units: deg (US customary), deg (SI). Allowed: above 0 (input errors 1, 8, 10); 20 to 48 expected (warnings 302, 303).",
   "units": {
    "USCS": "deg",
    "SI": "deg"
   },
   "range": "above 0 (input errors 1, 8, 10); 20 to 48 expected (warnings 302, 303)"
  },
  "/soilLayers/*/top/intactRockModulus": {
   "symbol": "Ei",
   "help": "Modulus of the intact rock (psi / kPa). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   }
  },
  "/soilLayers/*/top/jFactor": {
   "symbol": "J",
   "help": "Soft clay factor J. Allowed: typically 0.25 to 0.5.",
   "range": "typically 0.25 to 0.5"
  },
  "/soilLayers/*/top/krm": {
   "symbol": "krm",
   "help": "Strain factor krm of weak rock. Allowed: above 0 (input error 63); 0.00005 to 0.0005 expected (warnings 316, 317).",
   "range": "above 0 (input error 63); 0.00005 to 0.0005 expected (warnings 316, 317)"
  },
  "/soilLayers/*/top/pressuremeterModulus": {
   "symbol": "EPMT",
   "help": "Pressuremeter modulus (psf / kPa). Units: psf (US customary), kPa (SI).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   }
  },
  "/soilLayers/*/top/pyCurve/*/p": {
   "symbol": "p",
   "help": "Soil resistance p (lb/in / kN/m). Units: lb/in (US customary), kN/m (SI).",
   "units": {
    "USCS": "lb/in",
    "SI": "kN/m"
   }
  },
  "/soilLayers/*/top/pyCurve/*/y": {
   "symbol": "y",
   "help": "Deflection y (in / m). Units: in (US customary), m (SI).",
   "units": {
    "USCS": "in",
    "SI": "m"
   }
  },
  "/soilLayers/*/top/pyModulus": {
   "symbol": "k",
   "help": "p-y subgrade modulus k (pci / kN/m3; 0: the default). Units: pci (US customary), kN/m3 (SI).",
   "units": {
    "USCS": "pci",
    "SI": "kN/m3"
   },
   "default": "0: the default"
  },
  "/soilLayers/*/top/rockMassModulus": {
   "symbol": "Em",
   "help": "Initial modulus of the rock mass Em (psi / kPa; 0: the default). Units: psi (US customary), kPa (SI).",
   "units": {
    "USCS": "psi",
    "SI": "kPa"
   },
   "default": "0: the default"
  },
  "/soilLayers/*/top/rqd": {
   "symbol": "RQD",
   "help": "Rock quality designation RQD (percent). Units: % (US customary), % (SI). Allowed: 0 to 100 (input error 49).",
   "units": {
    "USCS": "%",
    "SI": "%"
   },
   "range": "0 to 100 (input error 49)"
  },
  "/soilLayers/*/top/sptBlowCount": {
   "symbol": "N60",
   "help": "SPT blow count N60."
  },
  "/soilLayers/*/top/subgradeModulus": {
   "symbol": "Es",
   "help": "Elastic subgrade modulus (pci / kN/m3). Units: pci (US customary), kN/m3 (SI).",
   "units": {
    "USCS": "pci",
    "SI": "kN/m3"
   }
  },
  "/soilLayers/*/top/undrainedShear": {
   "symbol": "cu",
   "help": "Undrained shear strength c (psf / kPa). Units: psf (US customary), kPa (SI). Allowed: above 0 (input errors 12 to 14, 71); soft clay up to 1,250 psf (59.85 kPa), stiff clays 500 to 8,000 psf, as the criteria were developed for (warnings).",
   "units": {
    "USCS": "psf",
    "SI": "kPa"
   },
   "range": "above 0 (input errors 12 to 14, 71); soft clay up to 1,250 psf (59.85 kPa), stiff clays 500 to 8,000 psf, as the criteria were developed for (warnings)"
  },
  "/soilLayers/*/top/unitWeight": {
   "symbol": "γ′",
   "help": "Effective unit weight (pcf / kN/m3). Units: pcf (US customary), kN/m3 (SI).",
   "units": {
    "USCS": "pcf",
    "SI": "kN/m3"
   }
  },
  "/soilMovements/*/depth": {
   "symbol": "z",
   "help": "Depth below the pile head (ft / m). Units: ft (US customary), m (SI).",
   "units": {
    "USCS": "ft",
    "SI": "m"
   }
  },
  "/soilMovements/*/movement": {
   "symbol": "Movement",
   "help": "Soil movement (in / mm). Units: in (US customary), mm (SI).",
   "units": {
    "USCS": "in",
    "SI": "mm"
   }
  },
  "/tipShear/*/displacement": {
   "symbol": "y tip",
   "help": "Displacement of the tip (in / m). Units: in (US customary), m (SI).",
   "units": {
    "USCS": "in",
    "SI": "m"
   }
  },
  "/tipShear/*/shearForce": {
   "symbol": "V tip",
   "help": "Shear force at the tip (lbs / kN). Units: lbs (US customary), kN (SI).",
   "units": {
    "USCS": "lbs",
    "SI": "kN"
   }
  },
  "/title/*": {
   "symbol": "Title",
   "help": "One title line. Allowed: up to 256 characters.",
   "range": "up to 256 characters"
  }
 },
 "keywords": {
  "TITLE": "TITLE: Five lines of free text that head the report.",
  "OPTIONS": "OPTIONS: Sixteen labelled lines in this order (a seventeenth with ComputeInteraction YES). The label and its word are separated by blanks; the words are written as shown (case matters).",
  "Units": "/options/units: Unit system of every value of the document. Given by name or by number: \"USCS\" (1), \"SI\" (2), \"GENERAL\" (3). Allowed: codes 1, 2, 3.",
  "UseLRFD": "/options/useLrfd: Analyse the factored LRFD load combinations instead of /loading. Allowed: YES / NO.",
  "ComputeKmatrix": "/options/computeStiffnessMatrix: Compute the pile-head stiffness matrix. Allowed: YES / NO.",
  "UseTipShear": "/options/useTipShear: Use the shear resistance at the pile tip (/tipShear). Allowed: YES / NO.",
  "UseSoilMovement": "/options/useSoilMovement: Apply the soil movements of /soilMovements. Allowed: YES / NO.",
  "UsePYModifiers": "/options/usePyModifiers: Apply p-y modification factors for group action (/groupEffectFactors). Allowed: YES / NO.",
  "ComputeEIOnly": "/options/computeEiOnly: Compute nominal moment capacity and nonlinear bending stiffness only, for the thrusts of /axialThrustLoads; false: then analyse the pile under lateral load. Allowed: YES / NO.",
  "Loading": "/options/cyclicLoading: Cyclic loading (true) or static loading (false). Allowed: YES / NO. /options/numberOfCycles: Number of cycles of cyclic loading (2 to 5000 when cyclic); written in six columns of the keyword format.",
  "MaxIter": "/options/maxIterations: Iteration limit of the lateral solution. Allowed: ≥ 30; ≤ 1000.",
  "MaxDefl": "/options/maxAllowableDeflection: Deflection above which the solution is taken as failed (in / m). Units: in (US customary), m (SI).",
  "Tolerance": "/options/convergenceTolerance: Deflection tolerance for convergence (in: 1E-10 to 0.1; m: 2.5E-12 to 0.00254; general units are not checked). Units: in (US customary), m (SI).",
  "Increments": "/options/pileIncrements: Number of finite-difference increments along the pile. Allowed: ≥ 40; ≤ 500.",
  "PrintSummaryOnly": "/options/printSummaryOnly: Print the summary tables only, without node tables. Allowed: YES / NO.",
  "PrintInc": "/options/printingIncrement: Nodal spacing of the printed output points.",
  "PrintPYCurves": "/options/printPyCurves: Print p-y curves at the depths of /printedPyDepths. Allowed: YES / NO.",
  "ComputeInteraction": "/options/computeInteraction: Compute interaction diagrams (needs interactionCode). Allowed: YES / NO.",
  "Code": "/options/interactionCode: Design code of the interaction diagrams; only with computeInteraction. Given by name or by number: \"AASHTO\" (1), \"ACI318\" (2), \"Eurocode2\" (3). Allowed: codes 1, 2, 3.",
  "SECTIONS": "SECTIONS: The pile's sections from the head down, one value a line: the number of sections (up to 20), then for each its number, its type and its length, followed by the lines of its type below; concrete sections (types 0 to 3 and 5 to 10) then give their concrete, types 0 to 3 their rebar and types 5 to 10 their strands.",
  "SOIL LAYERS": "SOIL LAYERS: The layers from the top down (up to 40): the number of layers, then for each a row `soil type, top depth, bottom depth`, a row of the properties at its top and a row of the same properties at its bottom. The properties a row holds depend on the soil type (table below); frozen soil (17) has no property rows.",
  "PILE BATTER AND SLOPE": "PILE BATTER AND SLOPE: Two values, one a line.",
  "GROUP EFFECT FACTORS": "GROUP EFFECT FACTORS: Also GROUPEFF. The number of rows, then a row for each.",
  "TIP SHEAR": "TIP SHEAR: The number of points, then a row for each; the first is (0, 0).",
  "SOIL MOVEMENTS": "SOIL MOVEMENTS: After OPTIONS, with UseSoilMovement YES. The number of points (2 to 100), then a row for each.",
  "AXIAL THRUST LOADS": "AXIAL THRUST LOADS: With ComputeEIOnly YES, in place of LOADING: the number of thrusts, then a row for each.",
  "LOADING": "LOADING: The number of load cases, a row for each, then the number of distributed-load points and a row for each.",
  "LRFD LOADS": "LRFD LOADS: With UseLRFD YES: the number of loads (1 to 100), then for each a row and its distributed-load points.",
  "LRFD FACTORS AND CASES": "LRFD FACTORS AND CASES: With UseLRFD YES: the number of combinations (1 to 100), then for each a row of factors and a line with its name.",
  "DEPTHS OF PRINTED P-Y CURVES": "DEPTHS OF PRINTED P-Y CURVES: After OPTIONS, with PrintPYCurves YES: the number of depths, then a row for each.",
  "GROUPEFF": "GROUP EFFECT FACTORS: Also GROUPEFF. The number of rows, then a row for each."
 },
 "layerMembers": {
  "SoftClay": [
   "unitWeight",
   "undrainedShear",
   "epsilon50"
  ],
  "StfClyAW": [
   "unitWeight",
   "undrainedShear",
   "epsilon50"
  ],
  "SoftClyJ": [
   "unitWeight",
   "undrainedShear",
   "epsilon50",
   "jFactor"
  ],
  "StfClyBW": [
   "unitWeight",
   "undrainedShear",
   "epsilon50",
   "pyModulus"
  ],
  "StfClyAK": [
   "unitWeight",
   "undrainedShear",
   "epsilon50",
   "pyModulus"
  ],
  "Sand": [
   "unitWeight",
   "frictionAngle",
   "pyModulus"
  ],
  "API Sand": [
   "unitWeight",
   "frictionAngle",
   "pyModulus"
  ],
  "Liq Sand": [
   "unitWeight"
  ],
  "WeakRock": [
   "unitWeight",
   "compressiveStrength",
   "rockMassModulus",
   "rqd",
   "krm"
  ],
  "Vuggy LS": [
   "unitWeight",
   "compressiveStrength"
  ],
  "MassRock": [
   "unitWeight",
   "compressiveStrength",
   "intactRockModulus"
  ],
  "Piedmont": [
   "unitWeight",
   "fieldTest",
   "sptBlowCount",
   "coneTipResistance",
   "dilatometerModulus",
   "pressuremeterModulus"
  ],
  "Cem Silt": [
   "unitWeight",
   "cohesion",
   "frictionAngle",
   "pyModulus",
   "epsilon50"
  ],
  "KS Loess": [
   "unitWeight",
   "coneTipResistance"
  ],
  "Elast SG": [
   "unitWeight",
   "subgradeModulus"
  ],
  "User p-y": [
   "unitWeight",
   "pyCurve"
  ],
  "Frz Soil": []
 },
 "inputErrors": {
  "57": [
   "/sections/*/length"
  ],
  "48": [
   "/soilLayers/*/bottom/cohesion",
   "/soilLayers/*/top/cohesion"
  ],
  "16": [
   "/soilLayers/*/bottom/compressiveStrength",
   "/soilLayers/*/top/compressiveStrength"
  ],
  "62": [
   "/soilLayers/*/bottom/compressiveStrength",
   "/soilLayers/*/top/compressiveStrength"
  ],
  "8": [
   "/soilLayers/*/bottom/frictionAngle",
   "/soilLayers/*/top/frictionAngle"
  ],
  "1": [
   "/soilLayers/*/bottom/frictionAngle",
   "/soilLayers/*/top/frictionAngle"
  ],
  "10": [
   "/soilLayers/*/bottom/frictionAngle",
   "/soilLayers/*/top/frictionAngle"
  ],
  "63": [
   "/soilLayers/*/bottom/krm",
   "/soilLayers/*/top/krm"
  ],
  "49": [
   "/soilLayers/*/bottom/rqd",
   "/soilLayers/*/top/rqd"
  ],
  "12": [
   "/soilLayers/*/bottom/undrainedShear",
   "/soilLayers/*/top/undrainedShear"
  ],
  "13": [
   "/soilLayers/*/bottom/undrainedShear",
   "/soilLayers/*/top/undrainedShear"
  ],
  "14": [
   "/soilLayers/*/bottom/undrainedShear",
   "/soilLayers/*/top/undrainedShear"
  ],
  "71": [
   "/soilLayers/*/bottom/undrainedShear",
   "/soilLayers/*/top/undrainedShear"
  ]
 }
};
