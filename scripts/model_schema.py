"""Writes schema/korva-model.schema.json, the JSON Schema of the Korva model document.

    python3 scripts/model_schema.py            writes the schema
    python3 scripts/model_schema.py --check    exits 1 when the written schema is not up to date

The engine's document reader (jsonmodel/document_reader.cpp) is the rule; this schema describes
the same members, types and limits, so that editors and other programs can check a document
before it is run. Every property has a description and no object admits other members.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TARGET = ROOT / "schema" / "korva-model.schema.json"

UNITS_NOTE = ("in the file's own units (US customary: feet along the pile, inches across it, "
              "pounds, psf or psi; SI: meters along the pile, millimetres across it, kN, kPa)")


def number(description, **limits):
    return {"type": "number", "description": description, **limits}


def integer(description, **limits):
    return {"type": "integer", "description": description, **limits}


def boolean(description):
    return {"type": "boolean", "description": description}


def code(description, codes):
    """A code given by its number or its name."""
    return {
        "description": description + " Given by name or by number: " +
        ", ".join(f'"{name}" ({number})' for number, name in codes) + ".",
        "oneOf": [
            {"type": "integer", "enum": [number for number, _ in codes]},
            {"type": "string", "enum": [name for _, name in codes]},
        ],
    }


def obj(description, properties, required=None):
    return {
        "type": "object",
        "description": description,
        "properties": properties,
        "required": list(properties) if required is None else required,
        "additionalProperties": False,
    }


def array(description, items, max_items, min_items=0):
    schema = {"type": "array", "description": description, "items": items, "maxItems": max_items}
    if min_items:
        schema["minItems"] = min_items
    return schema


def code_matches(codes, wanted):
    """`if` clause: the member holds one of the wanted codes, by number or by name."""
    values = []
    for number, name in codes:
        if number in wanted:
            values += [number, name]
    return {"enum": values}


UNIT_SYSTEMS = [(1, "USCS"), (2, "SI"), (3, "GENERAL")]
INTERACTION_CODES = [(1, "AASHTO"), (2, "ACI318"), (3, "Eurocode2")]
SECTION_TYPES = [
    (0, "rectangularConcrete"), (1, "drilledShaft"), (2, "drilledShaftWithCasing"),
    (3, "drilledShaftWithCasingAndCore"), (-3, "drilledShaftWithCasingAndVoidCore"),
    (4, "steelPipe"), (5, "circularSolidPrestressed"), (6, "circularHollowPrestressed"),
    (7, "squareSolidPrestressed"), (8, "squareHollowPrestressed"),
    (9, "octagonalSolidPrestressed"), (10, "octagonalHollowPrestressed"), (11, "elastic"),
    (12, "elasticPlastic"), (13, "userNonlinearEi"), (14, "micropile")]
ELASTIC_SHAPES = [(1, "rectangular"), (2, "circular"), (3, "pipe"), (4, "strongHPile"),
                  (5, "weakHPile"), (6, "embeddedPole")]
STRAND_TYPES = [(0, "PCI 250"), (1, "PCI 270"), (2, "PCI 300"), (3, "Smooth 145 ksi bars"),
                (4, "Smooth 160 ksi bars"), (5, "Deformed bars (150-160 ksi)")]
SOIL_TYPES = [(1, "SoftClay"), (2, "StfClyBW"), (3, "StfClyAW"), (4, "StfClyAK"), (5, "Sand"),
              (6, "API Sand"), (7, "Liq Sand"), (8, "WeakRock"), (9, "Vuggy LS"),
              (10, "Piedmont"), (11, "Cem Silt"), (12, "KS Loess"), (13, "Elast SG"),
              (14, "User p-y"), (15, "SoftClyJ"), (16, "MassRock"), (17, "Frz Soil")]
FIELD_TESTS = [(1, "SPT"), (2, "CPT"), (3, "DMT"), (4, "PMT")]
LOAD_TYPES = [(1, "shearAndMoment"), (2, "shearAndSlope"), (3, "shearAndRotationalStiffness"),
              (4, "deflectionAndMoment"), (5, "deflectionAndSlope")]
LRFD_TYPES = [(1, "DL"), (2, "LL"), (3, "EQ"), (4, "IM"), (5, "W"), (6, "HW"), (7, "Ice"),
              (8, "Hs"), (9, "Lr"), (10, "Rn"), (11, "Sn"), (12, "Tm"), (13, "Sp")]

DIMENSION = "in / mm"

OPTIONS = obj("The analysis options: every member is required, as every line of the OPTIONS "
              "section is.", {
    "units": code("Unit system of every value of the document.", UNIT_SYSTEMS),
    "useLrfd": boolean("Analyse the factored LRFD load combinations instead of /loading."),
    "computeStiffnessMatrix": boolean("Compute the pile-head stiffness matrix."),
    "useTipShear": boolean("Use the shear resistance at the pile tip (/tipShear)."),
    "useSoilMovement": boolean("Apply the soil movements of /soilMovements."),
    "usePyModifiers": boolean("Apply p-y modification factors for group action "
                              "(/groupEffectFactors)."),
    "computeEiOnly": boolean("Compute nominal moment capacity and nonlinear bending stiffness "
                             "only, for the thrusts of /axialThrustLoads; false: then analyse "
                             "the pile under lateral load."),
    "cyclicLoading": boolean("Cyclic loading (true) or static loading (false)."),
    "numberOfCycles": number("Number of cycles of cyclic loading (2 to 5000 when cyclic); "
                             "written in six columns of the keyword format."),
    "maxIterations": integer("Iteration limit of the lateral solution.", minimum=30,
                             maximum=1000),
    "maxAllowableDeflection": number("Deflection above which the solution is taken as failed "
                                     "(in / m)."),
    "convergenceTolerance": number("Deflection tolerance for convergence (in: 1E-10 to 0.1; "
                                   "m: 2.5E-12 to 0.00254; general units are not checked)."),
    "pileIncrements": integer("Number of finite-difference increments along the pile.",
                              minimum=40, maximum=500),
    "printSummaryOnly": boolean("Print the summary tables only, without node tables."),
    "printingIncrement": integer("Nodal spacing of the printed output points."),
    "printPyCurves": boolean("Print p-y curves at the depths of /printedPyDepths."),
    "computeInteraction": boolean("Compute interaction diagrams (needs interactionCode)."),
    "interactionCode": code("Design code of the interaction diagrams; only with "
                            "computeInteraction.", INTERACTION_CODES),
}, required=["units", "useLrfd", "computeStiffnessMatrix", "useTipShear", "useSoilMovement",
             "usePyModifiers", "computeEiOnly", "cyclicLoading", "numberOfCycles",
             "maxIterations", "maxAllowableDeflection", "convergenceTolerance",
             "pileIncrements", "printSummaryOnly", "printingIncrement", "printPyCurves",
             "computeInteraction"])

STEEL = obj("A steel casing or pipe wall.", {
    "wallThickness": number(f"Wall thickness ({DIMENSION})."),
    "yieldStress": number("Yield stress of the steel (psi / kPa)."),
    "elasticModulus": number("Elastic modulus of the steel (psi / kPa)."),
})

CONCRETE = obj("The concrete of the section.", {
    "compressiveStrength": number("Compressive strength f'c (psi / kPa)."),
    "maxAggregateSize": number(f"Maximum coarse aggregate size ({DIMENSION})."),
    "tensileStrength": number("Tensile strength (psi / kPa); absent: the default tensile "
                              "strength is used."),
    "stressStrainCurve": array("A stress-strain curve of the concrete's own; absent: the "
                               "internal curve is used.",
                               obj("A point of the stress-strain curve.", {
                                   "strain": number("Strain."),
                                   "stress": number("Stress (psi / kPa)."),
                               }), 100),
}, required=["compressiveStrength", "maxAggregateSize"])

REBAR = obj("The reinforcing bars; absent: the section has no rebar. Give either circle or "
            "bars.", {
    "sameAsSectionAbove": boolean("The bar arrangement is that of the section above (stored "
                                  "only)."),
    "yieldStress": number("Yield stress of the bars (psi / kPa)."),
    "elasticModulus": number("Elastic modulus of the bars (psi / kPa)."),
    "circle": obj("Bars on a circle, placed evenly from the x axis.", {
        "positions": integer("Number of bar positions on the circle.", minimum=1, maximum=300),
        "barsPerBundle": integer("Bars per bundle at each position (1, 2 or 3).", minimum=1,
                                 maximum=3),
        "barDiameter": number(f"Bar diameter ({DIMENSION})."),
        "barArea": number("Area of one bar (sq. in / sq. mm)."),
        "cover": number(f"Clear cover to the bars ({DIMENSION})."),
        "cageOffset": number(f"Offset of the whole cage along y ({DIMENSION})."),
    }),
    "bars": array("Bars placed one by one.", obj("One bar.", {
        "sizeCode": integer("Bar size code (stored and printed)."),
        "diameter": number(f"Bar diameter ({DIMENSION})."),
        "area": number("Bar area (sq. in / sq. mm)."),
        "x": number(f"x coordinate from the centre of the section ({DIMENSION})."),
        "y": number(f"y coordinate from the centre of the section ({DIMENSION})."),
    }), 300),
}, required=["sameAsSectionAbove", "yieldStress", "elasticModulus"])
REBAR["oneOf"] = [{"required": ["circle"]}, {"required": ["bars"]}]

STRANDS = obj("The prestressing strands. Give either autoPositioned or positions.", {
    "strandType": code("Strand type of the strand table.", STRAND_TYPES),
    "initialPrestressForce": number("Initial prestressing force (lbs / kN)."),
    "prestressLossFraction": number("Fraction of the prestress lost. Range: 0 to 1."),
    "autoPositioned": obj("Strands of one size placed by the program.", {
        "sizeCode": integer("Size code of the strand table, for every strand."),
        "count": integer("Number of strands.", minimum=0, maximum=300),
        "cover": number(f"Concrete cover over the strands ({DIMENSION})."),
        "pattern": integer("Layout: 0 on a circle, 1 and 2 along a square; any other "
                           "value places none."),
    }),
    "positions": array("Strands placed one by one.", obj("One strand.", {
        "sizeCode": integer("Size code of the strand table."),
        "x": number(f"x coordinate from the centre of the section ({DIMENSION})."),
        "y": number(f"y coordinate from the centre of the section ({DIMENSION})."),
    }), 300),
}, required=["strandType", "initialPrestressForce", "prestressLossFraction"])
STRANDS["oneOf"] = [{"required": ["autoPositioned"]}, {"required": ["positions"]}]


def elastic_end(shape, plastic):
    props = {}
    if shape == 1:
        props["width"] = number(f"Section width ({DIMENSION}).")
        props["sectionDepth"] = number(f"Section depth in the direction of bending ({DIMENSION}).")
    else:
        props["diameter"] = number(f"Outside diameter ({DIMENSION}).")
    if shape == 3:
        props["wallThickness"] = number(f"Wall thickness ({DIMENSION}).")
    props["area"] = number("Cross-sectional area (sq. in / sq. mm).")
    props["inertia"] = number("Moment of inertia (in^4 / mm^4).")
    if plastic:
        props["plasticMoment"] = number("Plastic moment capacity (in-lbs / kN-m).")
    return obj("The section properties at one end of the section.", props)


def elastic_schema(plastic):
    variants = []
    for shape, name in ELASTIC_SHAPES:
        props = {"shape": code("Cross-sectional shape.", ELASTIC_SHAPES),
                 "elasticModulus": number("Elastic modulus (psi / kPa).")}
        if shape in (4, 5):
            props.update({
                "flangeWidth": number(f"Flange width ({DIMENSION})."),
                "sectionDepth": number(f"Section depth ({DIMENSION})."),
                "flangeThickness": number(f"Flange thickness ({DIMENSION})."),
                "webThickness": number(f"Web thickness ({DIMENSION})."),
                "area": number("Cross-sectional area (sq. in / sq. mm)."),
                "inertia": number("Moment of inertia (in^4 / mm^4)."),
            })
            if plastic:
                props["plasticMoment"] = number("Plastic moment capacity (in-lbs / kN-m).")
        else:
            props["top"] = elastic_end(shape, plastic)
            props["bottom"] = elastic_end(shape, plastic)
            if shape == 6:
                props["drilledHoleDiameter"] = number(f"Diameter of the drilled hole ({DIMENSION}).")
        variant = obj(f"Properties of a {name} section.", props)
        variant["properties"]["shape"] = {"description": "Cross-sectional shape.",
                                          **code_matches(ELASTIC_SHAPES, [shape])}
        variants.append(variant)
    return {"description": "The elastic " + ("and plastic " if plastic else "") +
            "properties of the section, by cross-sectional shape.", "oneOf": variants}


def section_variant(types, props, description):
    base = {
        "type": {"description": "Section type.", **code_matches(SECTION_TYPES, types)},
        "length": number("Length of the section along the pile (ft / m). Range: above 0 (input "
                     "error 57)."),
    }
    base.update(props)
    return obj(description, base)


def dim(text):
    return number(f"{text} ({DIMENSION}).")


SECTION = {"description": "A pile section, from the pile head down. Its type decides its "
           "members.", "oneOf": [
    section_variant([0], {"depth": dim("Section depth in the direction of bending"),
                          "width": dim("Section width, the face loaded by the soil"),
                          "concrete": CONCRETE, "rebar": REBAR},
                    "Rectangular concrete pile.", ),
    section_variant([1], {"diameter": dim("Diameter"), "concrete": CONCRETE, "rebar": REBAR},
                    "Drilled shaft (bored pile)."),
    section_variant([2], {"diameter": dim("Diameter"), "casing": STEEL, "concrete": CONCRETE,
                          "rebar": REBAR}, "Drilled shaft with permanent casing."),
    section_variant([3, -3], {"diameter": dim("Diameter"), "casing": STEEL,
                              "core": obj("The steel core.", {
                                  "outsideDiameter": dim("Outside diameter of the core"),
                                  "wallThickness": dim("Wall thickness of the core"),
                                  "yieldStress": number("Yield stress of the core (psi / kPa)."),
                                  "elasticModulus": number("Elastic modulus of the core "
                                                           "(psi / kPa)."),
                              }),
                              "concrete": CONCRETE, "rebar": REBAR},
                    "Drilled shaft with casing and a concrete-filled (3) or void (-3) core."),
    section_variant([4], {"diameter": dim("Outside diameter"),
                          "wallThickness": dim("Wall thickness"),
                          "yieldStress": number("Yield stress of the steel (psi / kPa)."),
                          "elasticModulus": number("Elastic modulus of the steel (psi / kPa).")},
                    "Steel pipe pile."),
    section_variant([5], {"diameter": dim("Diameter"), "concrete": CONCRETE, "strands": STRANDS},
                    "Circular solid prestressed pile."),
    section_variant([6], {"diameter": dim("Diameter"), "voidDiameter": dim("Diameter of the void"),
                          "concrete": CONCRETE, "strands": STRANDS},
                    "Circular hollow prestressed pile."),
    section_variant([7], {"width": dim("Width"), "cornerChamfer": dim("Corner chamfer"),
                          "concrete": CONCRETE, "strands": STRANDS},
                    "Square solid prestressed pile."),
    section_variant([8], {"width": dim("Width"), "voidDiameter": dim("Diameter of the void"),
                          "cornerChamfer": dim("Corner chamfer"), "concrete": CONCRETE,
                          "strands": STRANDS}, "Square hollow prestressed pile."),
    section_variant([9], {"width": dim("Width across flats"), "concrete": CONCRETE,
                          "strands": STRANDS}, "Octagonal solid prestressed pile."),
    section_variant([10], {"width": dim("Width across flats"),
                           "voidDiameter": dim("Diameter of the void"), "concrete": CONCRETE,
                           "strands": STRANDS}, "Octagonal hollow prestressed pile."),
    section_variant([11], {"elastic": elastic_schema(False)}, "Elastic pile."),
    section_variant([12], {"elastic": elastic_schema(True)},
                    "Elastic pile with specified moment capacity."),
    section_variant([13], {"width": dim("Section width"), "userEi": array(
        "Moment-stiffness curves, one per axial thrust.", obj("One moment-stiffness curve.", {
            "axialThrust": number("Axial thrust of the curve (lbs / kN)."),
            "points": array("Points of the curve.", obj("One point.", {
                "moment": number("Bending moment (in-lbs / kN-m)."),
                "bendingStiffness": number("Bending stiffness EI (lb-in^2 / kN-m^2)."),
            }), 150),
        }), 100)}, "Pile with user-defined nonlinear bending stiffness."),
    section_variant([14], {}, "Micropile (length only)."),
]}

SOIL_PROPERTIES = {
    "depth": number("Depth below the pile head (ft / m)."),
    "unitWeight": number("Effective unit weight (pcf / kN/m3)."),
    "undrainedShear": number("Undrained shear strength c (psf / kPa). Range: above 0 (input "
                             "errors 12 to 14, 71); soft clay up to 1,250 psf (59.85 kPa), stiff "
                             "clays 500 to 8,000 psf, as the criteria were developed for "
                             "(warnings)."),
    "cohesion": number("Cohesion c (psf / kPa). Range: above 0 (input error 48)."),
    "epsilon50": number("Strain at half the strength, epsilon-50 (0: the default). Range: 0, "
                        "or typically 0.004 to 0.02."),
    "jFactor": number("Soft clay factor J. Range: typically 0.25 to 0.5."),
    "pyModulus": number("p-y subgrade modulus k (pci / kN/m3; 0: the default)."),
    "frictionAngle": number("Friction angle (degrees). Range: above 0 (input errors 1, 8, 10); "
                            "20 to 48 expected (warnings 302, 303)."),
    "compressiveStrength": number("Uniaxial compressive strength of the rock (psi / kPa). "
                                  "Range: above 0 (input errors 16, 62); weak rock 100 to 1,000 "
                                  "psi and vuggy limestone 1,000 to 2,500 psi expected "
                                  "(warnings)."),
    "rockMassModulus": number("Initial modulus of the rock mass Em (psi / kPa; 0: the "
                              "default)."),
    "intactRockModulus": number("Modulus of the intact rock (psi / kPa)."),
    "rqd": number("Rock quality designation RQD (percent). Range: 0 to 100 (input error 49)."),
    "krm": number("Strain factor krm of weak rock. Range: above 0 (input error 63); 0.00005 "
                  "to 0.0005 expected (warnings 316, 317)."),
    "fieldTest": {"description": "Field test of the Piedmont residual soil: \"SPT\" (1), "
                  "\"CPT\" (2), \"DMT\" (3), \"PMT\" (4), or another number.",
                  "oneOf": [{"type": "integer"},
                            {"type": "string", "enum": [n for _, n in FIELD_TESTS]}]},
    "sptBlowCount": number("SPT blow count N60."),
    "coneTipResistance": number("Cone tip resistance qc (psf / kPa)."),
    "dilatometerModulus": number("Dilatometer modulus (psf / kPa)."),
    "pressuremeterModulus": number("Pressuremeter modulus (psf / kPa)."),
    "subgradeModulus": number("Elastic subgrade modulus (pci / kN/m3)."),
    "pyCurve": array("The p-y curve at this depth.", obj("One point of the curve.", {
        "y": number("Deflection y (in / m)."),
        "p": number("Soil resistance p (lb/in / kN/m)."),
    }), 30),
}

LAYER_MEMBERS = {
    (1, 3): ["unitWeight", "undrainedShear", "epsilon50"],
    (15,): ["unitWeight", "undrainedShear", "epsilon50", "jFactor"],
    (2, 4): ["unitWeight", "undrainedShear", "epsilon50", "pyModulus"],
    (5, 6): ["unitWeight", "frictionAngle", "pyModulus"],
    (7,): ["unitWeight"],
    (8,): ["unitWeight", "compressiveStrength", "rockMassModulus", "rqd", "krm"],
    (9,): ["unitWeight", "compressiveStrength"],
    (16,): ["unitWeight", "compressiveStrength", "intactRockModulus"],
    (10,): ["unitWeight", "fieldTest", "sptBlowCount", "coneTipResistance",
            "dilatometerModulus", "pressuremeterModulus"],
    (11,): ["unitWeight", "cohesion", "frictionAngle", "pyModulus", "epsilon50"],
    (12,): ["unitWeight", "coneTipResistance"],
    (13,): ["unitWeight", "subgradeModulus"],
    (14,): ["unitWeight", "pyCurve"],
    (17,): [],
}


def layer_variant(types, members):
    end = obj("The depth and properties at this end of the layer.",
              {key: SOIL_PROPERTIES[key] for key in ["depth"] + members})
    names = ", ".join(name for number, name in SOIL_TYPES if number in types)
    return obj(f"A layer of {names}.", {
        "soilType": {"description": "Soil type: the p-y criterion.",
                     **code_matches(SOIL_TYPES, list(types))},
        "top": {**end, "description": "The top of the layer: its depth and properties."},
        "bottom": {**end, "description": "The bottom of the layer: its depth and properties."},
    })


LAYER = {"description": "A soil or rock layer, from the top down; its soil type decides the "
         "properties at its top and bottom.",
         "oneOf": [layer_variant(types, members) for types, members in LAYER_MEMBERS.items()]}


def numbered_rows(description, row_description, props, max_items, min_items=0):
    return array(description, obj(row_description, props), max_items, min_items)


SCHEMA = {
    "$schema": "https://json-schema.org/draft/2020-12/schema",
    "$id": "https://korva.invalid/schema/korva-model.schema.json",
    "title": "Korva model document",
    "description": "One analysis model of a single pile or drilled shaft under lateral load: "
                   "what a keyword input file holds, with values " + UNITS_NOTE + ".",
    "type": "object",
    "additionalProperties": False,
    "required": ["format", "formatVersion"],
    "properties": {
        "format": {"description": "Always \"korva-model\".", "const": "korva-model"},
        "formatVersion": {"description": "Version of the document format: 1.", "const": 1},
        "title": array("Title lines of the problem (up to five, one line each).",
                       {"type": "string", "maxLength": 256, "pattern": "^[^\\n\\r]*$",
                        "description": "One title line."}, 5),
        "options": OPTIONS,
        "sections": array("Pile sections from the head down.", SECTION, 20),
        "soilLayers": array("Soil and rock layers from the top down; the top of the first is "
                            "the ground surface.", LAYER, 40),
        "pileBatterAndSlope": obj("Ground slope and pile batter angles.", {
            "groundSlopeAngle": number("Ground slope angle (degrees)."),
            "pileBatterAngle": number("Pile batter angle (degrees)."),
        }),
        "groupEffectFactors": numbered_rows(
            "p-y modification factors for group action versus depth.",
            "One row of factors.", {
                "depth": number("Depth below the pile head (ft / m)."),
                "pMultiplier": number("Multiplier of p."),
                "yMultiplier": number("Multiplier of y."),
            }, 80),
        "tipShear": numbered_rows("Shear resistance at the pile tip versus displacement.",
                                  "One point of the curve.", {
                                      "displacement": number("Displacement of the tip (in / m)."),
                                      "shearForce": number("Shear force at the tip (lbs / kN)."),
                                  }, 50),
        "soilMovements": numbered_rows("Lateral soil movements versus depth (needs "
                                       "options.useSoilMovement).", "One point.", {
                                           "depth": number("Depth below the pile head (ft / m)."),
                                           "movement": number("Soil movement (in / mm)."),
                                       }, 100, 2),
        "axialThrustLoads": array("Axial thrusts for the bending stiffness alone (with "
                                  "options.computeEiOnly); not with loading.",
                                  number("An axial thrust (lbs / kN)."), 100),
        "loading": obj("The pile-head load cases and the distributed lateral load.", {
            "loadCases": array("Load cases, analysed in order.", obj("One load case.", {
                "loadType": code("What the two conditions are.", LOAD_TYPES),
                "condition1": number("Shear (lbs / kN) for load types 1-3, deflection (in / m) "
                                     "for 4 and 5."),
                "condition2": number("Moment (in-lbs / kN-m) for load types 1 and 4, slope "
                                     "(radians) for 2 and 5, rotational stiffness "
                                     "(in-lbs/rad / kN-m/rad) for 3."),
                "axialLoad": number("Axial thrust on the pile head (lbs / kN)."),
                "deflectionVsLength": boolean("Also compute the head deflection versus pile "
                                              "length for this load case."),
            }), 100),
            "distributedLoads": numbered_rows("Lateral load along the pile versus depth; "
                                              "absent: none.", "One point.", {
                                                  "depth": number("Depth (ft / m)."),
                                                  "intensity": number("Load per length "
                                                                      "(lb/in / kN/m)."),
                                              }, 50),
        }, required=["loadCases"]),
        "lrfdLoads": array("Unfactored LRFD loads, one load type each.", obj("One LRFD load.", {
            "loadType": code("LRFD load type.", LRFD_TYPES),
            "horizontalForce": number("Horizontal force (lbs / kN)."),
            "moment": number("Moment (in-lbs / kN-m)."),
            "axialForce": number("Axial force (lbs / kN)."),
            "distributedLoads": numbered_rows("Distributed load versus depth: none or 2 to 50 "
                                              "points.", "One point.", {
                                                  "depth": number("Depth (ft / m)."),
                                                  "load": number("Load per length "
                                                                 "(lb/in / kN/m)."),
                                              }, 50),
        }, required=["loadType", "horizontalForce", "moment", "axialForce"]), 100, 1),
        "lrfdCombinations": array("Factored LRFD load combinations.", obj(
            "One combination.", {
                "name": {"type": "string", "maxLength": 256, "pattern": "^[^\\n\\r]*$",
                         "description": "Name of the combination."},
                "loadFactors": obj("Load factor of every LRFD load type.", {
                    name: number(f"Load factor of {name}.") for _, name in LRFD_TYPES}),
                "resistanceFactorFlexure": number("Resistance factor for flexure."),
                "resistanceFactorShear": number("Resistance factor for shear."),
            }), 100, 1),
        "printedPyDepths": array("Depths below the pile head of printed p-y curves (needs "
                                 "options.printPyCurves).", number("A depth (ft / m)."), 100),
    },
}


# How the tables of korva serve and the manual's input reference head each member: its symbol and
# its unit in US customary and in SI units ("" for none: a count, a code, a factor, a name).
# Keyed by member name; FIELD_LABEL_OVERRIDES by JSON Pointer where one name means two things.
FORCE, MOMENT, STRESS, SOIL_STRESS, ALONG, ACROSS = (
    ("lbs", "kN"), ("in-lbs", "kN-m"), ("psi", "kPa"), ("psf", "kPa"), ("ft", "m"), ("in", "mm"))
AREA, INERTIA, LINE_LOAD, SUBGRADE = (
    ("sq. in", "sq. mm"), ("in^4", "mm^4"), ("lb/in", "kN/m"), ("pci", "kN/m3"))
NONE, DEGREES = ("", ""), ("deg", "deg")
FIELD_LABELS = {
    "title": ("Title", NONE), "format": ("Format", NONE), "formatVersion": ("Version", NONE),
    "units": ("Units", NONE), "useLrfd": ("LRFD", NONE),
    "computeStiffnessMatrix": ("Stiffness matrix", NONE), "useTipShear": ("Tip shear", NONE),
    "useSoilMovement": ("Soil movement", NONE), "usePyModifiers": ("p-y modifiers", NONE),
    "computeEiOnly": ("EI only", NONE), "cyclicLoading": ("Cyclic", NONE),
    "numberOfCycles": ("Cycles", NONE), "maxIterations": ("Iterations", NONE),
    "maxAllowableDeflection": ("y max", ("in", "m")), "convergenceTolerance": ("Tolerance", ("in", "m")),
    "pileIncrements": ("Increments", NONE), "printSummaryOnly": ("Summary only", NONE),
    "printingIncrement": ("Print every", NONE), "printPyCurves": ("Print p-y", NONE),
    "computeInteraction": ("Interaction", NONE), "interactionCode": ("Design code", NONE),
    "type": ("Section type", NONE), "length": ("L", ALONG), "diameter": ("D", ACROSS),
    "width": ("b", ACROSS), "sectionDepth": ("h", ACROSS), "wallThickness": ("t", ACROSS),
    "yieldStress": ("fy", STRESS), "elasticModulus": ("E", STRESS),
    "voidDiameter": ("D void", ACROSS), "cornerChamfer": ("Chamfer", ACROSS),
    "outsideDiameter": ("D core", ACROSS), "compressiveStrength": ("f′c", STRESS),
    "maxAggregateSize": ("Aggregate", ACROSS), "tensileStrength": ("ft", STRESS),
    "strain": ("ε", NONE), "stress": ("σ", STRESS), "sameAsSectionAbove": ("As above", NONE),
    "positions": ("Bars", NONE), "barsPerBundle": ("Per bundle", NONE),
    "barDiameter": ("db", ACROSS), "barArea": ("Ab", AREA), "cover": ("Cover", ACROSS),
    "cageOffset": ("Offset", ACROSS), "sizeCode": ("Size", NONE), "area": ("A", AREA),
    "x": ("x", ACROSS), "y": ("y", ACROSS), "strandType": ("Strand type", NONE),
    "initialPrestressForce": ("Pi", FORCE), "prestressLossFraction": ("Loss", NONE),
    "count": ("Strands", NONE), "pattern": ("Pattern", NONE), "shape": ("Shape", NONE),
    "inertia": ("I", INERTIA), "plasticMoment": ("Mp", MOMENT), "flangeWidth": ("bf", ACROSS),
    "flangeThickness": ("tf", ACROSS), "webThickness": ("tw", ACROSS),
    "drilledHoleDiameter": ("D hole", ACROSS), "axialThrust": ("P", FORCE),
    "moment": ("M", MOMENT), "bendingStiffness": ("EI", ("lb-in^2", "kN-m^2")),
    "soilType": ("Soil type", NONE), "depth": ("z", ALONG), "unitWeight": ("γ′", ("pcf", "kN/m3")),
    "undrainedShear": ("cu", SOIL_STRESS), "cohesion": ("c", SOIL_STRESS),
    "epsilon50": ("ε50", NONE), "jFactor": ("J", NONE), "pyModulus": ("k", SUBGRADE),
    "frictionAngle": ("φ′", DEGREES), "rockMassModulus": ("Em", STRESS),
    "intactRockModulus": ("Ei", STRESS), "rqd": ("RQD", ("%", "%")), "krm": ("krm", NONE),
    "fieldTest": ("Test", NONE), "sptBlowCount": ("N60", NONE),
    "coneTipResistance": ("qc", SOIL_STRESS), "dilatometerModulus": ("ED", SOIL_STRESS),
    "pressuremeterModulus": ("EPMT", SOIL_STRESS), "subgradeModulus": ("Es", SUBGRADE),
    "p": ("p", LINE_LOAD), "groundSlopeAngle": ("θ slope", DEGREES),
    "pileBatterAngle": ("θ batter", DEGREES), "pMultiplier": ("p-multiplier", NONE),
    "yMultiplier": ("y-multiplier", NONE), "displacement": ("y tip", ("in", "m")),
    "shearForce": ("V tip", FORCE), "movement": ("Movement", ACROSS),
    "loadType": ("Load type", NONE), "condition1": ("Condition 1", NONE),
    "condition2": ("Condition 2", NONE), "axialLoad": ("P", FORCE),
    "deflectionVsLength": ("y vs L", NONE), "intensity": ("w", LINE_LOAD),
    "horizontalForce": ("H", FORCE), "axialForce": ("P", FORCE), "load": ("w", LINE_LOAD),
    "name": ("Name", NONE), "resistanceFactorFlexure": ("φ flexure", NONE),
    "resistanceFactorShear": ("φ shear", NONE),
    **{name: (name, NONE) for _, name in LRFD_TYPES},
}
FIELD_LABEL_OVERRIDES = {
    "/sections/*/depth": ("h", ACROSS),
    "/soilLayers/*/top/compressiveStrength": ("qu", STRESS),
    "/soilLayers/*/bottom/compressiveStrength": ("qu", STRESS),
    "/soilLayers/*/top/pyCurve/*/y": ("y", ("in", "m")),
    "/soilLayers/*/bottom/pyCurve/*/y": ("y", ("in", "m")),
    "/axialThrustLoads/*": ("P", FORCE), "/printedPyDepths/*": ("z", ALONG),
    "/title/*": ("Title", NONE),
}

# The members given by a code, with the list of their codes (number, name): the tables show the
# name and offer the list.
CODED_MEMBERS = {
    "/options/units": UNIT_SYSTEMS, "/options/interactionCode": INTERACTION_CODES,
    "/sections/*/type": SECTION_TYPES, "/sections/*/elastic/shape": ELASTIC_SHAPES,
    "/sections/*/strands/strandType": STRAND_TYPES, "/soilLayers/*/soilType": SOIL_TYPES,
    "/soilLayers/*/top/fieldTest": FIELD_TESTS, "/soilLayers/*/bottom/fieldTest": FIELD_TESTS,
    "/loading/loadCases/*/loadType": LOAD_TYPES, "/lrfdLoads/*/loadType": LRFD_TYPES,
}


def field_label(pointer):
    """(symbol, US customary unit, SI unit) of the member at `pointer` (`*` for every item)."""
    if pointer in FIELD_LABEL_OVERRIDES:
        symbol, (us, si) = FIELD_LABEL_OVERRIDES[pointer]
    else:
        symbol, (us, si) = FIELD_LABELS[pointer.rsplit("/", 1)[-1]]
    return symbol, us, si


def main():
    text = json.dumps(SCHEMA, indent=2) + "\n"
    if "--check" in sys.argv:
        if TARGET.read_text() != text:
            print(f"{TARGET} is not up to date: run python3 scripts/model_schema.py")
            sys.exit(1)
        return
    TARGET.parent.mkdir(exist_ok=True)
    TARGET.write_text(text)
    print(f"written: {TARGET}")


if __name__ == "__main__":
    main()
