#pragma once
// The records of one line-of-sight check: its settings, its sample points and its result.
// Metres on a flat plane, x to the right and y down; a hex is MapData.HexScale metres.
#include "ArrayHelpers.h"
#include "HexRefs.h"
#include "SmallArray.h"

#include <cstdint>

// Terrain-effects codes name one entry of the terrain effects chart each: a plain value indexes
// TerrainEffects (a terrain symbol), TecLineMark + k line type k and TecSideMark + k a hex side
// of line type k, both in LineEffects.
constexpr int TecLineMark = 0x4000;
constexpr int TecSideMark = 0x8000;

// Result flags.
constexpr uint8_t LosPastMaxRange = 0x01;
constexpr uint8_t LosHitsGround = 0x02;
constexpr uint8_t LosOverHorizon = 0x04;
constexpr uint8_t LosRangeBlockOver100 = 0x08;
constexpr uint8_t LosBlockPointsOver100 = 0x10;
constexpr uint8_t LosPastMaxTunnelRange = 0x20;
constexpr uint8_t LosTunnelsNotConnected = 0x40;

struct los_settings_struct {
  float hazeRange = 0;  // no haze is counted while it is not positive
  uint8_t extraFlag = 1;
  uint8_t optionFlag = 0;  // copied into the result; nothing interprets it
  int extraValue = 30;
  int nearSpotterPercent = 35;  // blocking points count this share within 50 m of the spotter
  int nearTargetPercent = 70;   // and this share within 50 m of the target
  int stepPercent = 25;         // sample step, per cent of the hex size
};

// One sample point of the path. (Laid out largest alignment first; a check holds thousands.)
struct lospath_struct {
  hex_ref_struct ref;       // the hex the point lies in
  // The terrain-effects codes met here: the hex's terrain codes, then the hex sides crossed
  // on the way in (TecSideMark + line type), each once.
  SmallArray<int32_t, 4> tecCodes;
  float groundElev = 0;     // ground under the point after the earth's curvature, metres
  float sightElev = 0;      // the sight line at the point
  float blockPoints = 0;    // terrain and hex-side points counted here, at most 1000
  float adjPoints = 0;      // blockPoints after the attenuation by what is already blocked
  int terrainHeight = 0;    // the tallest chart height of the hex's terrain
  float x = 0, y = 0;       // whole metres
  float intervalInHex = 0;  // length of path credited to the point
  int distance = 0;         // from the spotter point, metres, positive on both sides
  float runningPoints = 0;  // running total of adjPoints from the spotter point on
};

// One check's result. Points 0 .. spotterPoint - 1 lie behind the spotter, targetPoint + 1 ..
// pointCount - 1 behind the target; path holds exactly pointCount points.
struct los_type_struct {
  DynamicArray<lospath_struct> path;
  hex_ref_struct spotter;
  hex_ref_struct target;
  int spotterHeight = 1;  // metres above the ground, at least 1
  int targetHeight = 1;
  float nearSpotterPercent = 35;
  float nearTargetPercent = 70;
  int hexSize = 100;
  int range = 0;          // centre to centre, truncated; within one hex the drawn distance
  uint8_t optionFlag = 0;
  int offMapFlags = 0;    // 1 the spotter, 2 the target lies off the map
  int blockedPercent = 0; // the verdict, 0..100
  uint8_t resultFlags = 0;
  bool complete = false;  // the blocking sum ran over every point
  int spotterPoint = 0;
  int targetPoint = 0;
  int pointCount = 0;
  float spacing = 0;      // metres between neighbouring points
  float stepDx = 0, stepDy = 0;
  float slope = 0;        // rise of the sight line from one point to the next
  float bearingRad = 0;   // spotter to target
  float reverseBearingRad = 0;
  bool silhouetted = false;
};

extern los_settings_struct LosSettings;
// The last check's result; every check overwrites it.
extern los_type_struct LosResult;
