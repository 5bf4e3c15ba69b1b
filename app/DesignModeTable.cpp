/*
 * Keeps two lists: handlers by range of mode codes, and named panels with the functions that make
 * them. A handler holds its panel directly or by name; PanelOf makes a named one on demand, while
 * MadePanelOf and Panels only look.
 */
#include "DesignModeTable.h"

#include <algorithm>

void DesignModeTable::Register(int first, int last, const DesignModeHandler& handler) {
  if (last < first) std::swap(first, last);
  entries_.push_back(Entry{first, last, handler});
}

// Searches from the newest entry back: after 101 to 199 and then 150 alone, 150 finds the second
// and 160 the first. The pointer leads into entries_, so a later Register can invalidate it.
const DesignModeHandler* DesignModeTable::Find(int code) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (code >= it->first && code <= it->last) return &it->handler;
  return nullptr;
}

void DesignModeTable::AddPanel(const std::string& name, std::function<QWidget*()> make) {
  for (LazyPanel& lazy : lazyPanels_)
    if (lazy.name == name) {
      // A panel already made stays in use; the new maker runs only once that one is gone.
      lazy.make = std::move(make);
      return;
    }
  lazyPanels_.push_back(LazyPanel{name, std::move(make), nullptr});
}

const DesignModeTable::LazyPanel* DesignModeTable::FindLazy(const std::string& name) const {
  for (const LazyPanel& lazy : lazyPanels_)
    if (lazy.name == name) return &lazy;
  return nullptr;
}

QWidget* DesignModeTable::Panel(const std::string& name) {
  auto* lazy = const_cast<LazyPanel*>(FindLazy(name));
  if (!lazy) return nullptr;
  // The QPointer turns null when its widget is destroyed, which leads to a new one here.
  if (!lazy->made && lazy->make) lazy->made = lazy->make();
  return lazy->made;
}

QWidget* DesignModeTable::MadePanel(const std::string& name) const {
  const LazyPanel* lazy = FindLazy(name);
  return lazy ? lazy->made.data() : nullptr;
}

std::vector<std::string> DesignModeTable::PanelNames() const {
  std::vector<std::string> names;
  for (const LazyPanel& lazy : lazyPanels_) names.push_back(lazy.name);
  return names;
}

QWidget* DesignModeTable::PanelOf(const DesignModeHandler& handler) {
  if (handler.panel || handler.panelName.empty()) return handler.panel;
  return Panel(handler.panelName);
}

QWidget* DesignModeTable::MadePanelOf(const DesignModeHandler& handler) const {
  if (handler.panel || handler.panelName.empty()) return handler.panel;
  return MadePanel(handler.panelName);
}

std::vector<QWidget*> DesignModeTable::Panels() const {
  std::vector<QWidget*> panels;
  for (const Entry& entry : entries_) {
    QWidget* panel = MadePanelOf(entry.handler);
    // Handlers can share a panel, so it is listed once, at its first entry.
    if (panel && std::find(panels.begin(), panels.end(), panel) == panels.end())
      panels.push_back(panel);
  }
  return panels;
}
