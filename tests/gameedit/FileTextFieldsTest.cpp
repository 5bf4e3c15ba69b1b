// The editors' fields for texts the files keep take only the characters the files can hold, so
// a save is rarely refused for a text typed there.
#include "DsnPnlSymbols.h"
#include "GameEditFixture.h"
#include "JUXAltSyms.h"
#include "TForcePools.h"
#include "TGMECardClasses.h"
#include "TGMEEditGameTurns.h"
#include "TGMEPages.h"
#include "TGMEUnitStats.h"
#include "TGMEUnits.h"
#include "TGme_EditPlayerForm.h"
#include "TMAPAddDescription.h"
#include "TMAPEditLayers.h"
#include "TMAPGridNumbering.h"
#include "TMAPQuickLayer.h"
#include "TMergeLayers.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <memory>

namespace {
// Builds each editor form in turn, finds its text fields by object name and feeds them characters
// at or below U+00FF, which must stay, and characters above it, which must not arrive. A table
// pairs each form's maker with its field names, and one loop runs the same check over all of them.
class FileTextFields : public GameEditTest {};

TEST_F(FileTextFields, EveryNameAndTextFieldRefusesWhatTheFilesCannotKeep) {
  // Declared ahead of the table because the pools maker captures it by reference and hands its
  // address to the form, so it must outlive every widget made below.
  TGMEUnits units;
  struct Form {
    const char* form;
    std::function<std::unique_ptr<QWidget>()> make;
    std::vector<const char*> fields;
  };
  const Form forms[] = {
      {"player", [] { return std::make_unique<TGme_EditPlayerForm>(nullptr); }, {"edtPlrNam"}},
      {"units", [] { return std::make_unique<TGMEUnits>(); }, {"edtID", "edtTyp"}},
      {"values", [] { return std::make_unique<TGMEUnitStats>(); }, {"edtNam"}},
      {"card groups", [] { return std::make_unique<TGMECardClasses>(nullptr); }, {"edtClsNam"}},
      {"pools", [&units] { return std::make_unique<TForcePools>(nullptr, &units); }, {"edtPoolNam"}},
      {"pages", [] { return std::make_unique<TGMEPages>(nullptr); }, {"edtTitle", "Memo1"}},
      {"turn names", [] { return std::make_unique<TGMEEditGameTurns>(nullptr); }, {"trnEdt"}},
      {"map description", [] { return std::make_unique<TMAPAddDescription>(nullptr); }, {"Edit1"}},
      {"layers", [] { return std::make_unique<TMAPEditLayers>(nullptr); }, {"Edit1", "Edit2"}},
      {"quick layer", [] { return std::make_unique<TMAPQuickLayer>(nullptr); }, {"LyrNam"}},
      {"merged layer", [] { return std::make_unique<TMergeLayers>(nullptr); }, {"Edit1"}},
      {"sheets", [] { return std::make_unique<TMAPGridNumbering>(nullptr); }, {"MSName"}},
      {"symbols", [] { return std::make_unique<TDsnPnl_Symbols>(); }, {"SymNam"}},
      {"views", [] { return std::make_unique<TJUXAltSyms>(nullptr, 2); }, {"edit_ViewName"}},
  };
  // The last character, U+00FF, is the highest one expected to stay; the first refused one below,
  // U+0100, comes directly after it.
  const QString kept = QStringLiteral("\u00e9 \u00df \u00ff");
  const QString unkept = QStringLiteral("\u0100\u4E00\u3000\u03A9");
  for (const Form& form : forms) {
    const std::unique_ptr<QWidget> widget = form.make();
    for (const char* name : form.fields) {
      if (auto* line = widget->findChild<QLineEdit*>(QString::fromLatin1(name))) {
        line->setEnabled(true);
        line->clear();
        line->insert(kept);
        // One character per insert, since a line edit validates the whole result of an insert: a
        // single refused character would reject the others with it and hide one that gets through.
        for (const QChar c : unkept) line->insert(QString(c));
        EXPECT_EQ(line->text(), kept) << form.form << " " << name;
      } else if (auto* memo = widget->findChild<QPlainTextEdit*>(QString::fromLatin1(name))) {
        memo->clear();
        // Here both parts arrive as one insertion, like a paste, so the memo has to drop the
        // second part and still keep the first.
        memo->insertPlainText(kept + unkept);
        // Lets any filtering the memo has queued run before its text is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(memo->toPlainText(), kept) << form.form << " " << name;
      } else {
        // A misspelt or renamed field fails here instead of being skipped unnoticed.
        ADD_FAILURE() << form.form << " has no field " << name;
      }
    }
  }
}
}  // namespace
