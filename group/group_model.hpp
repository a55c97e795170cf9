// A group of piles under one rigid cap, as the "korva-group" document describes it, in the
// units of the lateral runs: pounds and inches (US customary) or kilonewtons and metres (SI).
//
// Axes, in the plane of loading: x horizontal in the direction of a positive horizontal load, z
// down. The cap moves by u (along x), v (down) and turns by theta, positive when the piles at
// positive x go down; the moment load has the same sense. The heads of the piles are at the
// level of the cap's reference point (x = 0), at their positions along x. A pile's batter is the
// angle of its axis from the vertical, positive when its tip lies towards positive x.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "group/axial_pile.hpp"
#include "jsonmodel/model_document.hpp"

namespace korva::group {

using Json = jsonmodel::Json;

inline constexpr std::string_view kGroupFormatName = "korva-group";
inline constexpr int kGroupFormatVersion = 1;

// Capacities of a group document.
inline constexpr size_t kMaxGroupPiles = 100;
inline constexpr size_t kMaxPileTypes = 20;
inline constexpr size_t kMaxCapLoadCases = 100;
inline constexpr size_t kMaxSettlementPoints = 50;
inline constexpr size_t kMaxGivenMultipliers = 20;

// Elements of the axial pile solved with computed load-transfer curves.
inline constexpr size_t kAxialElements = 100;

// How a pile carries axial load: computed t-z and Q-z curves along the pile, or a head
// load-settlement table given by the user (the same curve for pull-out, mirrored).
struct AxialModel {
  bool table = false;
  AxialPile pile;               // with computed curves
  LoadTransferCurve headCurve;  // the table: head force against head settlement
};

// The head force of the axial model at the head settlement w; false when it cannot be found.
bool axial_head_force(const AxialModel& axial, double w, double& force);

struct PileType {
  std::string name;
  Json lateralModel;    // the model document of one pile of this type, without loading
  double width = 0.0;   // at the head (in or m)
  double length = 0.0;  // along the pile (in or m)
  // In the model's own units (ft or m): the pile's length and the depth of the ground surface
  // below the head, where a row's p-multiplier starts.
  double modelLength = 0.0;
  double groundDepth = 0.0;
};

struct GroupPile {
  size_t type = 0;        // index into GroupModel::types
  double position = 0.0;  // x of the head (in or m)
  double batter = 0.0;    // radians
  bool fixedHead = true;  // fixed: the head turns with the cap; pinned: no moment at the head
  AxialModel axial;
};

enum class MultiplierRule { none, spacing, given };

struct CapLoad {
  double horizontal = 0.0, vertical = 0.0, moment = 0.0;  // lb or kN; in-lb or kN-m
};

struct GroupModel {
  std::vector<std::string> title;
  int32_t unitSystem = 0;
  std::vector<PileType> types;
  std::vector<GroupPile> piles;
  MultiplierRule rule = MultiplierRule::spacing;
  std::vector<double> givenMultipliers;  // leading row first; the last for every later row
  std::vector<CapLoad> loads;
};

// Reads a "korva-group" document; a bad one throws jsonmodel::ModelError naming the member.
GroupModel read_group_document(const Json& document);
GroupModel read_group_document_text(std::string_view text);

// True when the JSON text's "format" is "korva-group" (a quick look, for choosing the reader).
bool is_group_document(const Json& document);

}  // namespace korva::group
