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
//   // or, for a panel made only when the mode first starts:
//   form.DesignModes().AddPanel("Mine", [&form] { return new MyPanel(form); });
//   h.panelName = "Mine";
//   h.start = [](int code, int argument) { ... prepare the panel ... };
//   h.press = [](const MapPointer& p) { ... edit the hex p.hex ... };
//   form.DesignModes().Register(101, 199, h);   // one code: Register(code, code, h)
//
// Registering again over a code replaces the earlier handler for that code (the newest
// registration whose range holds a code wins), so a later library can take over a mode.
// Every member may be left empty: an empty event handler means "nothing happens", and for the
// right button and the wheel it lets the main window do its usual thing (pop-up, scrolling).
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <Qt>
#include <functional>
#include <string>
#include <vector>

class QKeyEvent;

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
  // Instead of `panel`: the name of a panel added with DesignModeTable::AddPanel, made the
  // first time the mode starts (handlers naming the same panel share the one widget).
  std::string panelName;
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
  // A panel made the first time something needs it (its mode starts, a command or a test asks
  // for it) rather than when the window is built: `make` returns it hidden, parented to the
  // window. The table makes it once and hands out the same widget after; one that was
  // destroyed is made again when next asked for. Adding a name again replaces its maker.
  void AddPanel(const std::string& name, std::function<QWidget*()> make);
  // The named panel, made now when it is not made yet; null for a name never added.
  QWidget* Panel(const std::string& name);
  // The named panel when it was made, else null (nothing is made).
  QWidget* MadePanel(const std::string& name) const;
  // The names of every panel added with AddPanel, made or not, in the order added.
  std::vector<std::string> PanelNames() const;
  // The handler's panel: `panel`, or the named one (made now, or only when made already).
  QWidget* PanelOf(const DesignModeHandler& handler);
  QWidget* MadePanelOf(const DesignModeHandler& handler) const;
  // Every distinct panel made so far, in the order first registered (the order panels are
  // hidden). A named panel not yet made is not listed: it has nothing to hide.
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
  struct LazyPanel {
    std::string name;
    std::function<QWidget*()> make;
    QPointer<QWidget> made;
  };
  std::vector<LazyPanel> lazyPanels_;
  const LazyPanel* FindLazy(const std::string& name) const;
};
