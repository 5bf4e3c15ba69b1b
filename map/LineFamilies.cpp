/*
 * Groups line types by searching their names in LineDefinitions for keywords, ignoring case, and
 * uses the groups to find a related side on a hex. Nothing is cached, so a renamed definition
 * changes family at once.
 */
#include "LineFamilies.h"

#include "LayerAccess.h"

#include <algorithm>

namespace {
struct Keyword {
  const char* word;
  int family;
};
constexpr Keyword Keywords[] = {{"RIVER", 1}, {"STREAM", 1}, {"ROAD", 2},      {"TRAIL", 2},
                                {"WALL", 3},  {"FENCE", 3},  {"EMBANKMENT", 4}};

int FamilyOfName(const QByteArray& name) {
  const QByteArray upper = name.toUpper();
  for (const Keyword& k : Keywords)
    if (upper.contains(k.word)) return k.family;
  return 0;
}

// Differs from FamilyOfName when a name has keywords of two families: "River Road" has family 1,
// yet this also counts it in family 2.
bool NameInFamily(const QByteArray& name, int family) {
  const QByteArray upper = name.toUpper();
  for (const Keyword& k : Keywords)
    if (k.family == family && upper.contains(k.word)) return true;
  return false;
}
}  // namespace

int GetLineKindByKeyword(int lineType) {
  if (lineType < 0 || lineType >= int(LineDefinitions.size())) return 0;
  return FamilyOfName(LineDefinitions[size_t(lineType)].Name);
}

int ListLineDefsOfKind(int lineType, DynamicArray<int>& list) {
  list.clear();
  list.push_back(lineType);
  const int family = GetLineKindByKeyword(lineType);
  if (family == 0) return 0;
  for (int t = 0; t < int(LineDefinitions.size()); ++t)
    if (NameInFamily(LineDefinitions[size_t(t)].Name, family)) list.push_back(t);
  return family;
}

int FindSideOfLineKind(int lineType, int hex, int layer) {
  layer_struct* l = LayerAt(layer);
  if (!l) return -1;
  const map_hexside_type_struct* sides = HexEntry(l->HexSides, hex);
  if (!sides) return -1;
  DynamicArray<int> family;
  ListLineDefsOfKind(lineType, family);
  // The order of the hex's sides decides, not that of the family list: a related type that comes
  // earlier wins over lineType itself.
  for (const hxside_struct& side : *sides)
    if (std::find(family.begin(), family.end(), int(side.Type)) != family.end()) return side.Type;
  return -1;
}
