#pragma once
// Saved games of the previous version built byte by byte from their section layout: base-250
// numbers, fixed-length texts and the byte 254 closing each section. Each field of OpsGame is
// one stored value; `endAfter` cuts the optional tail where older versions end.
#include <QByteArray>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <vector>

class OpsBytes {
 public:
  OpsBytes& u8(int v) {
    bytes_.append(char(v & 0xFF));
    return *this;
  }
  OpsBytes& b250(int v) { return u8(v / 250).u8(v % 250); }
  OpsBytes& be32(int32_t v) {
    char b[4];
    qToBigEndian(v, b);
    bytes_.append(b, 4);
    return *this;
  }
  // A text field of at most k bytes: the characters and a NUL when there is room for it.
  OpsBytes& text(const QByteArray& s, int k) {
    bytes_.append(s.left(k));
    if (s.size() < k) u8(0);
    return *this;
  }
  OpsBytes& raw(const QByteArray& b) {
    bytes_.append(b);
    return *this;
  }
  // The section markers in order, from 1; the one numbered `broken` is written as 0.
  OpsBytes& marker() { return u8(++markers_ == broken ? 0 : 254); }
  int broken = 0;
  OpsBytes& zeros(int n) {
    bytes_.append(QByteArray(n, '\0'));
    return *this;
  }
  const QByteArray& bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
  int markers_ = 0;
};

struct OpsClass {
  int id = 5;
  QByteArray name = "Infantry";
  std::array<std::array<int, 4>, 8> grid{};
  std::array<int, 8> row{};
  int owner = 0;
  int value = 0;
  int byte2 = 0;
};
struct OpsUnit {
  QByteArray typeName = "Unit";
  int unitClass = 0;
  std::array<std::array<int, 4>, 8> grid{};
  std::array<int, 8> row{};
  int hidden = 0;
  int value = 0;
  int location = 0;
  int ref = 0;
  int facing = 0;
};
struct OpsPlayer {
  QByteArray name = "Anna";
  QByteArray password = QByteArray(20, '\0');
  int searchRange = 4;
  int flags = 0;
  int replayDelay = 2;
};
struct OpsPool {
  QByteArray name;
  int kind = 1;
  int value = 0;
};
struct OpsStack {
  int symbol = 7;
  int unitClass = 0;
  int player = 0;
};

// Where the optional tail stops (each value includes the steps before it).
enum class OpsEnd {
  TurnNames,       // nothing after the turn names
  SettingsByte,    // the byte s only
  LosValues,       // settings, terrain effects and the two bytes after them
  CardSet,         // the card-set name
  PoolOwners,      // the pool owners
  MovingFlag,
  MovementReveal,
  PageFile,
  InfoBox,
  Whole            // alliances and the closing bytes
};

struct OpsGame {
  int version = 209;
  QByteArray mapName = "Sample Map.map";
  int turn = 0;
  std::vector<OpsClass> classes;
  std::array<QByteArray, 8> valueNames{};
  std::vector<OpsUnit> units;
  std::vector<int> history;
  std::vector<OpsPlayer> players;
  std::vector<OpsPool> pools;
  std::vector<OpsStack> stacks;
  std::vector<std::pair<int, int>> flips;
  QByteArray turnNames[2] = {"Spring", "Summer"};
  std::vector<std::array<int, 5>> terrain = {{3, 10, 20, 30, 60}};
  QByteArray cardSet;
  std::vector<int> poolOwners;  // ended by 254 when shorter than the pools
  QByteArray pageFile;
  std::vector<std::vector<int>> alliances;  // per player: flag, then one value per player
  OpsEnd end = OpsEnd::Whole;
  int brokenMarker = 0;
};

inline QByteArray OpsFileBytes(const OpsGame& g) {
  OpsBytes b;
  b.broken = g.brokenMarker;
  b.u8(253).u8(g.version / 100).u8(g.version % 100);
  b.raw(g.mapName).u8(0).marker();
  b.b250(g.turn).marker();
  b.b250(int(g.classes.size()));
  for (const OpsClass& c : g.classes) {
    b.b250(c.id).text(c.name, 25);
    for (const auto& group : c.grid)
      for (int v : group) b.u8(v);
    for (int v : c.row) b.u8(v);
    b.u8(c.owner).b250(c.value).u8(c.byte2);
  }
  b.marker();
  for (const QByteArray& name : g.valueNames) b.text(name, 15);
  b.marker();
  b.b250(int(g.units.size()));
  for (const OpsUnit& u : g.units) {
    b.text(u.typeName, 25).b250(u.unitClass);
    for (const auto& group : u.grid)
      for (int v : group) b.u8(v);
    for (int v : u.row) b.u8(v);
    b.u8(u.hidden).b250(u.value).b250(u.location).u8(u.ref).u8(u.facing);
  }
  b.marker();
  for (int row = 0; row < 8; ++row) b.u8(row + 1).u8(0);  // one value per row, ended by 0
  b.marker();
  b.b250(int(g.players.size()));
  for (const OpsPlayer& p : g.players) {
    b.text(p.name, 25).raw(p.password.leftJustified(20, '\0', true));
    b.u8(1).b250(2).b250(3).text("face.bmp", 50).u8(p.searchRange).u8(p.flags).u8(p.replayDelay);
  }
  b.marker();
  const int n = int(g.history.size());
  if (g.version >= 204) b.u8(n / 15625000).u8(n / 62500 % 250).u8(n / 250 % 250).u8(n % 250);
  else b.b250(n);
  for (int v : g.history) b.u8(v);
  b.marker();
  b.b250(int(g.pools.size()));
  for (const OpsPool& p : g.pools) b.text(p.name, 25).u8(p.kind).b250(p.value).b250(0);
  b.marker();
  b.b250(int(g.stacks.size()));
  for (const OpsStack& s : g.stacks) b.b250(s.symbol).b250(s.unitClass).u8(1).u8(2).u8(3).b250(s.player);
  b.marker();
  b.zeros(4).marker();
  b.u8(int(g.players.size()));
  for (size_t i = 0; i < g.players.size(); ++i)
    b.text("Arrow", 25).u8(0).u8(6).u8(0).u8(0).u8(10).u8(14).u8(18);
  b.marker();
  b.u8(0).u8(0).u8(0).u8(1).b250(300).u8(1).marker();
  b.u8(0).b250(int(g.flips.size()));
  for (const auto& f : g.flips) b.b250(f.first).b250(f.second);
  b.marker();
  for (int i = 0; i < 6; ++i) b.u8(i).b250(100 + i).u8(1).u8(2).u8(3).u8(4).u8(5);
  b.marker();
  b.u8(6).u8(1).u8(2).u8(3).marker();
  b.b250(2).text(g.turnNames[0], 50).text(g.turnNames[1], 50).marker();
  if (g.end == OpsEnd::TurnNames) return b.bytes();

  b.u8(1);
  if (g.end == OpsEnd::SettingsByte) return b.bytes();
  b.u8(3).b250(11).be32(70000).be32(12).be32(13).be32(14).u8(5).b250(15).text("Settings", 20);
  b.u8(6).b250(16);
  if (g.version >= 208) b.b250(17).raw(QByteArray("0123456789"));
  b.b250(int(g.terrain.size()));
  for (const auto& t : g.terrain) b.b250(t[0]).b250(t[1]).b250(t[2]).b250(t[3]).b250(t[4]).u8(1).u8(2).u8(3);
  b.marker().u8(8).u8(9);
  if (g.end == OpsEnd::LosValues) return b.bytes();
  b.marker().raw(g.cardSet).u8(254);
  if (g.end == OpsEnd::CardSet) return b.bytes();
  for (int owner : g.poolOwners) b.u8(owner);
  const bool ownersEnded = g.poolOwners.size() < g.pools.size();
  if (ownersEnded) b.u8(254);
  if (g.end == OpsEnd::PoolOwners) return b.bytes();
  if (!ownersEnded) b.marker();
  b.u8(1);
  if (g.end == OpsEnd::MovingFlag) return b.bytes();
  b.marker().u8(2);
  if (g.end == OpsEnd::MovementReveal) return b.bytes();
  b.marker().raw(g.pageFile).u8(0);
  if (g.end == OpsEnd::PageFile) return b.bytes();
  b.marker().b250(7).b250(6).marker();
  if (g.end == OpsEnd::InfoBox) return b.bytes();
  b.b250(int(g.alliances.size()));
  for (const auto& row : g.alliances)
    for (int v : row) b.b250(v);
  b.marker();
  b.zeros(g.version >= 208 ? 8 : 7);
  if (g.version >= 209) {
    b.u8(0);
    for (int i = 0; i < 6; ++i) b.u8(50 + i).b250(200 + i).u8(9).u8(8).u8(7).u8(6).u8(5);
  }
  return b.bytes();
}
