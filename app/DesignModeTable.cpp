#include "DesignModeTable.h"

#include <algorithm>

void DesignModeTable::Register(int first, int last, const DesignModeHandler& handler) {
  if (last < first) std::swap(first, last);
  entries_.push_back(Entry{first, last, handler});
}

const DesignModeHandler* DesignModeTable::Find(int code) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (code >= it->first && code <= it->last) return &it->handler;
  return nullptr;
}

std::vector<QWidget*> DesignModeTable::Panels() const {
  std::vector<QWidget*> panels;
  for (const Entry& entry : entries_) {
    QWidget* panel = entry.handler.panel;
    if (panel && std::find(panels.begin(), panels.end(), panel) == panels.end())
      panels.push_back(panel);
  }
  return panels;
}
