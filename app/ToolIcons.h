#pragma once
// The pictures of the program's tool buttons, and of the menu items that do what a button
// does, are given by object name in one table (ToolIcons.cpp), so a new button gets its
// picture by one line there. The pictures are the SVG files of app/icons, built into the
// program's resources.
#include <QIcon>
#include <QString>

class QAbstractButton;
class QAction;
class QWidget;

// The picture of that name (an app/icons file without ".svg"); a null icon when there is none.
QIcon ToolIcon(const QString& name);

// The picture the table gives the button or menu item, by its object name, qualified by the
// object name of one of its parents ("TRIDUdaBuilder.Button3") or bare ("OpnMap"); empty when
// the table names none.
QString ToolIconName(const QObject* command);

// Gives the button its picture when the table names one: a tool button then shows the picture
// alone, with its caption (its hint, else its text) as tooltip and accessible name; a push
// button keeps its text beside the picture.
void ApplyToolIcon(QAbstractButton* button);
void ApplyToolIcon(QAction* action);

// Every button and menu item under `root`.
void ApplyToolIcons(QWidget* root);

// From now on every button and menu of the application gets its picture when it is first
// shown, also those of windows made later (the builder, per-use dialogs). Once per run.
void InstallToolIcons();
