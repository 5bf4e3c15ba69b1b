#include "ToolIcons.h"

#include "CommandNames.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace {

// One picture and the buttons and menu items that show it, by object name; a name qualified by
// a parent's object name ("TRIDUdaBuilder.Button3") holds only inside that parent. The caption
// is for a button that has neither hint nor text.
struct IconUse {
  const char* icon;
  const char* objects;  // separated by blanks
  const char* caption;
};

constexpr IconUse kIconUses[] = {
    // The main window: modes, views, map files, quick design modes, display.
    {"symbol-editor", "SB_SymEdt", ""},
    {"view-map", "SB_MapView MM_MapCreationMode", ""},
    {"view-game-create", "SB_GameView MM_GameCreationMode", ""},
    {"view-game-play", "SB_PlayView MM_GamePlayMode", ""},
    {"open", "OpnMap OpenMapFile1 OpnGme MM_OpenGame TMainForm.SpeedButton1 TRIDUdaBuilder.Button3", ""},
    {"save", "SB_SaveMap MM_SaveMap SB_SaveGame MM_SaveGame TMainForm.SpeedButton2 SaveImg TRIDUdaBuilder.Button2", ""},
    {"symbols", "Quick_Syms MM_PlaceSyms", ""},
    {"lines", "Quick_Lines MM_PlaceHexLines", ""},
    {"sides", "Quick_Sides MM_PlaceHexSides", ""},
    {"text", "Quick_Txt MM_PlaceText Sktch_Txt SetTxtMde", ""},
    {"elevation", "Quick_Elv MM_SetHexElv", ""},
    {"objects", "Quick_Sketch MM_EditSketchLayer", ""},
    {"layers", "sbQuickLayers SpeedButton18", ""},
    {"clear-mode", "Quick_XMode SB_QuickGmeXMode", ""},
    {"close", "DockCloseButton", ""},
    {"zoom-in", "ZoomIn ZmLvPls", ""},
    {"zoom-out", "ZoomOut ZmLvMin", ""},
    {"step-in", "QZmP", ""},
    {"step-out", "QZmM", ""},
    {"place-units", "SB_PlaceUnits MM_PlaceUnits", ""},
    {"card-hands", "SB_ToggleCardHands SB_CreateCards MM_Cards", ""},
    {"force-pools", "SB_ToggleForcePools SB_EditForcePools MM_ForcePools", ""},
    // The game half of the main window.
    {"dashboard", "SB_EditGmeDashBoard MM_DashBoard", ""},
    {"players", "SB_EditPlayers MM_Players", ""},
    {"units", "SB_EditUnits MM_Units", ""},
    {"info-pages", "SB_GmeInfo SB_PlayGmeInfo MM_GameInfoPages", ""},
    {"movement", "SB_UnitMovement", ""},
    {"combat", "SB_Combat", ""},
    {"replay", "sbGmeReplay", ""},
    {"advance-turn", "SB_AdvTrn MM_AdvanceTurn", ""},
    {"undo", "UnDoIt UnDoBtn", ""},
    // Shared by the panels, the symbol editor, the builder and the layer windows.
    {"help", "btnHelp", ""},
    {"up", "MoveUp SymUp TxtY_Up ScrollUp TDsnPnl_Sketch.SpeedButton3", "Move Up"},
    {"down", "MoveDown SymDn TxtY_Down ScrollDown TDsnPnl_Sketch.SpeedButton2", "Move Down"},
    {"up", "TLOSForm.Up", "Legend Up"},
    {"down", "TLOSForm.Down", "Legend Down"},
    {"left", "TxtX_Left ScrollLeft", "Left"},
    {"right", "TxtX_Right ScrollRight", "Right"},
    {"new", "NewBtn NewSym", ""},
    {"delete", "DelLine XSym Sktch_XVec RemveBtn XMap", ""},
    {"copy", "CopySym", ""},
    {"font", "TxtFnt btnFont", ""},
    {"randomize", "RndmMap SB_RollDice MM_RollDice", ""},
    // Drawing tools of the object panel and the symbol editor.
    {"pointer", "Sktch_Pick", ""},
    {"pencil", "SetDrwMde", ""},
    {"line", "Sktch_Line SetLine", ""},
    {"rect", "Sktch_Box SldRct", ""},
    {"ellipse", "Sktch_Ellipse Ellipse", ""},
    {"grab-color", "Sktch_GrbClr SetGrbClr", ""},
    {"fill", "FillReg", ""},
    {"airbrush", "AirBrush", ""},
    {"paste", "SetPasteMde", ""},
    {"switch-color", "SwitchClr", ""},
    {"select-region", "SetGrbMde", ""},
    {"hex-outline", "DrwHex", ""},
    {"clear", "ClrImg", ""},
    {"scale-down", "ScaleDn SE_ScaleSymbolDown", ""},
    {"flip", "FlipSym SE_FlipSymbol FlipBtn", ""},
    {"mirror", "MirSym SE_MirrorSymbol MirrorBtn", ""},
    {"toggle-kind", "btnTypTgl", ""},
    {"move-to", "SymMv", ""},
    // The geomorphic map builder.
    {"tile-add", "TRIDUdaBuilder.Button1", ""},
    {"locate", "TRIDUdaBuilder.Button4", ""},
    {"rebuild", "MergeBtn", ""},
    {"done", "TRIDUdaBuilder.OK TMainForm.SpeedButton14", ""},
    // The chat window.
    {"chat-connect", "TTCPIPChat.btnConnect", ""},
    {"chat-listen", "TTCPIPChat.btnServer", ""},
};

const IconUse* UseOf(const QObject* command) {
  static const CommandTable<const IconUse*> table = [] {
    CommandTable<const IconUse*> byName;
    for (const IconUse& use : kIconUses) byName.add(use.objects, &use);
    return byName;
  }();
  const IconUse* const* use = table.find(command);
  return use ? *use : nullptr;
}

// A button's caption as a user reads it: its hint, else its text without the mnemonic marks.
QString CaptionOf(const QAbstractButton* button, const IconUse& use) {
  if (!button->toolTip().isEmpty()) return button->toolTip();
  QString text = button->text();
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  return text.isEmpty() ? QString::fromLatin1(use.caption) : text;
}

// Gives every button and menu its picture when it is first shown.
class IconPolisher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      if (auto* button = qobject_cast<QAbstractButton*>(watched)) ApplyToolIcon(button);
      else if (auto* menu = qobject_cast<QMenu*>(watched))
        for (QAction* action : menu->actions()) ApplyToolIcon(action);
    }
    return false;
  }
};

}  // namespace

// The resources of a static library are linked in only when something names them.
static void InitToolIconResources() { Q_INIT_RESOURCE(icons); }

namespace {
// A picture read from its file the first time it is drawn, and only then: most buttons sit in
// panels and windows that a session never opens. The file is parsed once; each size and mode
// asked for is drawn once and kept (the general SVG icon parsed its file again for each).
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(QString path) : path_(std::move(path)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    QSize size = rect.size();
    if (painter->device()) size *= painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(size, mode, state));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QSize fitted = actualSize(size, mode, state);
    if (fitted.isEmpty()) return {};
    const auto key = std::make_tuple(fitted.width(), fitted.height(), int(mode));
    const auto found = drawn_.find(key);
    if (found != drawn_.end()) return found->second;
    QPixmap drawn;
    if (mode == QIcon::Normal) {
      QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      Renderer().render(&painter);
      painter.end();
      drawn = QPixmap::fromImage(std::move(image));
    } else {
      // Greyed, highlighted ...: the style's own treatment of the normal picture.
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      drawn = QApplication::style()->generatedIconPixmap(mode, pixmap(size, QIcon::Normal, state),
                                                          &option);
    }
    drawn_.emplace(key, drawn);
    return drawn;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const QSize natural = Renderer().defaultSize();
    return natural.isEmpty() ? size : natural.scaled(size, Qt::KeepAspectRatio);
  }
  QIconEngine* clone() const override { return new DeferredIconEngine(path_); }
  QString key() const override { return QStringLiteral("QOR3DeferredIcon"); }
  bool isNull() override { return false; }

 private:
  QSvgRenderer& Renderer() {
    if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(path_);
    return *renderer_;
  }
  QString path_;
  std::unique_ptr<QSvgRenderer> renderer_;
  std::map<std::tuple<int, int, int>, QPixmap> drawn_;  // width, height, mode
};

class ToolIconCache : public QObject {
 public:
  using QObject::QObject;
  QHash<QString, QIcon> icons;
};
}  // namespace

QIcon ToolIcon(const QString& name) {
  static const bool initialised = (InitToolIconResources(), true);
  (void)initialised;
  // One handle per picture, shared by every button showing it, so each file is read once; the
  // handles go with the application, before the graphics system does.
  static QPointer<ToolIconCache> cache;
  if (!cache && qApp) cache = new ToolIconCache(qApp);
  if (cache) {
    const auto found = cache->icons.constFind(name);
    if (found != cache->icons.constEnd()) return *found;
  }
  const QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
  const QIcon icon = QFile::exists(path) ? QIcon(new DeferredIconEngine(path)) : QIcon();
  if (cache) cache->icons.insert(name, icon);
  return icon;
}

QString ToolIconName(const QObject* command) {
  const IconUse* use = UseOf(command);
  return use ? QString::fromLatin1(use->icon) : QString();
}

void ApplyToolIcon(QAbstractButton* button) {
  const IconUse* use = UseOf(button);
  if (!use) return;
  button->setIcon(ToolIcon(QString::fromLatin1(use->icon)));
  const QString caption = CaptionOf(button, *use);
  if (button->toolTip().isEmpty()) button->setToolTip(caption);
  if (button->accessibleName().isEmpty()) button->setAccessibleName(caption);
  // A sign standing in for a picture ("?") gives way to the picture.
  const QString text = button->text().trimmed();
  if (text.size() == 1 && !text.at(0).isLetterOrNumber()) button->setText(QString());
  if (auto* tool = qobject_cast<QToolButton*>(button)) {
    tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tool->setArrowType(Qt::NoArrow);  // a drawn arrow would hide the picture
    // Room for the frame around the picture in buttons designed low.
    const int side = std::min(20, tool->maximumHeight() - 6);
    tool->setIconSize(QSize(side, side));
  }
}

void ApplyToolIcon(QAction* action) {
  const IconUse* use = UseOf(action);
  if (use && action->icon().isNull()) action->setIcon(ToolIcon(QString::fromLatin1(use->icon)));
}

void ApplyToolIcons(QWidget* root) {
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) ApplyToolIcon(button);
  for (QAction* action : root->findChildren<QAction*>()) ApplyToolIcon(action);
}

void InstallToolIcons() {
  static IconPolisher* polisher = nullptr;
  if (polisher || !qApp) return;
  polisher = new IconPolisher(qApp);
  qApp->installEventFilter(polisher);
}
