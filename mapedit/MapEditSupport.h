#pragma once
// What the map-editing dialogs share: binding a main-window command, recording an edit for
// undo (RecordMapEdit, MapUndo.h), and making a layer the active one.
#include "MapUndo.h"

#include <QObject>
#include <QString>
#include <functional>

class QTableWidget;
class QTableWidgetItem;
class TMainForm;

// Connects a menu item or button of the main window, found by its object name, to `handler`
// and marks the command as built, so the window's enabling rules may enable it.
void BindMapEditCommand(TMainForm& form, const char* objectName, std::function<void()> handler);


// The grid's cell, made when it has none yet.
QTableWidgetItem* GridCell(QTableWidget* grid, int row, int column);
