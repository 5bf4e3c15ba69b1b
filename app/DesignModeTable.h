#pragma once
// The design-mode dispatch table: what the map window's mouse, wheel and key events do in each
// design mode (DesignMode), and which docked panel belongs to the mode.
//
// The main window owns one table. It resolves the hex under the pointer, keeps the press state
// (MouseButtonDown, MouseDownHex, ...) and then hands the event to the handler registered for
// the current DesignMode; it never switches over mode codes itself. Libraries above the main
// window (map editing, the symbol editor, the game panels) register their modes from their
// installer (MainFormExtensions.h):
//
//   DesignModeHandler h;
//   h.panel = myPanel;                          // docked into the side panel on start
//   h.start = [](int code, int argument) { ... prepare the panel ... };
//   h.press = [](const MapPointer& p) { ... edit the hex p.hex ... };
//   form.DesignModes().Register(101, 199, h);   // one code: Register(code, code, h)
//
// Registering again over a code replaces the earlier handler for that code (the newest
// registration whose range holds a code wins), so a later library can take over a mode.
// Every member may be left empty: an empty event handler means "nothing happens", and for the
// right button and the wheel it lets the main window do its usual thing (pop-up, scrolling).
#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

// A pointer event on the map window, with the hex already resolved.
struct MapPointer {
  int x = 0;  // map-window pixels
  int y = 0;
  int hex = -1;  // hex under the point; -1 off the map
  Qt::MouseButton button = Qt::NoButton;  // the button that changed (press, release)
  Qt::MouseButtons buttons;               // the buttons held
  Qt::KeyboardModifiers modifiers;
  QPoint globalPos;   // screen position
  int wheelSteps = 0; // wheel events: notches, positive away from the user
};

struct DesignModeHandler {
  // The panel docked into the main window's side panel while the mode runs; null for none.
  // Create it hidden; StartDesignMode moves it into the side panel and shows it. Its
  // windowTitle names it in the bar above it, whose close box ends the mode.
  QWidget* panel = nullptr;
  // False for modes that open their own window (the symbol editor): the side panel stays
  // hidden and StartDesignMode leaves DesignMode as it is (the owner sets it).
  bool docksInSidePanel = true;
  // StartDesignMode: runs after the other panels were hidden and before this one is shown.
  std::function<void(int code, int argument)> start;
  // Before the panel is hidden (another mode starts, the mode is reset); may ask the user.
  std::function<void()> beforeHide;
  // EndDesignMode and ResetDesignMode, after the mode's panel was hidden.
  std::function<void(int code)> end;
  // The user closed the docked panel with the close box of the bar above it, after
  // EndDesignMode: a panel whose work outlives its being hidden ends it only here.
  std::function<void()> closed;

  std::function<void(const MapPointer&)> press;        // left-button press
  std::function<bool(const MapPointer&)> rightPress;   // true: handled, no pop-up
  std::function<void(const MapPointer&)> move;         // every move over the map
  // Moves over the window where no hex lies (hex -1), for a mode that follows the pointer
  // wherever it goes (a drag of pieces); `move` sees only moves over hexes.
  std::function<void(const MapPointer&)> moveOffMap;
  std::function<void(const MapPointer&)> release;
  std::function<void(const MapPointer&)> doubleClick;
  std::function<bool(const MapPointer&)> wheel;        // true: handled, no scrolling
  std::function<bool(QKeyEvent*)> key;                 // true: handled
};

class DesignModeTable {
 public:
  // Registers the handler for every code from first to last (inclusive).
  void Register(int first, int last, const DesignModeHandler& handler);
  void Register(int code, const DesignModeHandler& handler) { Register(code, code, handler); }
  // The handler of a code, null when none is registered.
  const DesignModeHandler* Find(int code) const;
  // Every distinct panel, in the order first registered (the order panels are hidden).
  std::vector<QWidget*> Panels() const;
  // Every registration, oldest first (for hiding panels with their beforeHide hooks).
  struct Entry {
    int first = 0;
    int last = 0;
    DesignModeHandler handler;
  };
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};
