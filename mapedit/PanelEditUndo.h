#pragma once
// Undo for the edits the line and text panels make: each change takes a whole-map snapshot
// first and marks the map changed, but a run of changes to one thing (the letters typed into a
// name, the clicks of a width arrow) is one undo step, so that undo does not take back one
// letter at a time and typing does not write a snapshot per key.
#include <QString>

class PanelEditUndo {
 public:
  // Call before changing the map. `target` names what is changed ("name 3", "size 1 20 0 2");
  // a snapshot under `caption` is taken unless the newest undo step is the one this object
  // took for the same caption and target. Marks the map changed.
  void Before(const QString& caption, const QString& target);
  // The next change takes its own snapshot whatever it is.
  void Break() { size_ = -1; }

 private:
  QString caption_;
  QString target_;
  long long size_ = -1;  // undo list length right after our last snapshot
};
