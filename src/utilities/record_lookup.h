#pragma once

#include "controls/lookup_window.h"

#include <QString>
#include <functional>

class QLineEdit;

// The lookups that pick a code of the company database for a code field of
// another window: the PPP lookup and the sector lookup. They list "CODIGO"
// and "NOME" of a query read when the window is created, on the shared
// transaction, under their captions, and show with "Código" chosen and the
// list focused.
//
// RetornaResultado is the code picked: empty when the window is created,
// set by a search whose quick locate finds a row and by confirming a row,
// kept as it is by cancelling.
class RecordLookupWindow : public LookupWindow {
    Q_OBJECT
public:
    QString RetornaResultado;

protected:
    RecordLookupWindow(TfrmDM& dm, const QString& caption, const QString& select, QWidget* parent);

    bool confirmCurrent() override;
    void located() override;

private:
    QString currentCode() const;
};

// How a caller's code field asks for a code: the lookup is created over the
// field's window, shown modally, its RetornaResultado put into the field
// (whatever it holds, also when empty), the field focused, and the lookup
// destroyed. The result is also returned.
//
//   connect(btnCodigo, &QPushButton::clicked, this, [this] { consultaPPP(dm_, edtCodigo); });
//
// `run` shows the lookup; left out it is exec(). Tests pass one that drives
// the window instead.
using LookupRunner = std::function<void(LookupWindow&)>;

// "Consulta de PPP": PPP codes and workers' names.
QString consultaPPP(TfrmDM& dm, QLineEdit* codeField, const LookupRunner& run = {});
// "Consulta de setores": sector codes and names.
QString consultaSetor(TfrmDM& dm, QLineEdit* codeField, const LookupRunner& run = {});
