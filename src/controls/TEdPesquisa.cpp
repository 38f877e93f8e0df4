/*
 * Implements the free lookup edit. A child tool button placed over the edit's right end and the F8
 * key both open the search dialog. Leaving the edit runs verifica, which reads the first row the
 * lookup query returns for the typed code. Both paths pass the row to fillCompanions, which
 * spreads the columns after the first over the eight companion boxes. Every query first needs
 * Conexao to hold an open database and a transaction.
 */
#include "controls/TEdPesquisa.h"

#include "controls/TfrmEdunitPesquisa.h"
#include "controls/control_messages.h"
#include "controls/field_exit.h"
#include "controls/lookup_query.h"
#include "controls/search_queries.h"
#include "data/dataset/dataset_model.h"
#include "data/fb/connection.h"
#include "data/prompts.h"

#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <stdexcept>

TEdPesquisa::TEdPesquisa(Prompts& prompts, QWidget* parent)
    : QLineEdit(parent), prompts_(prompts), button_(new QToolButton(this)) {
    button_->setText(QStringLiteral("..."));
    button_->setObjectName(QStringLiteral("botao"));
    button_->setCursor(Qt::ArrowCursor);
    // Clicking the button is no exit from the edit.
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, &TEdPesquisa::pesquisa);
}

bool TEdPesquisa::EnabledBtn() const { return button_->isEnabled(); }

void TEdPesquisa::setEnabledBtn(bool enabled) { button_->setEnabled(enabled); }

void TEdPesquisa::setEDit(int n, QLineEdit* companion) {
    // n counts from 1. setEDit(3, box) stores into companions_[2], which fillCompanions fills from
    // row index 3, the fourth column.
    if (n < 1 || n > kCompanions) throw std::out_of_range("TEdPesquisa has companion boxes 1 to 8");
    companions_[size_t(n - 1)] = companion;
}

QLineEdit* TEdPesquisa::EDit(int n) const {
    if (n < 1 || n > kCompanions) throw std::out_of_range("TEdPesquisa has companion boxes 1 to 8");
    return companions_[size_t(n - 1)];
}

bool TEdPesquisa::hasConnection() const {
    // All three are needed: a database object, that database open, and a transaction.
    return Conexao.BaseDados && Conexao.BaseDados->isOpen() && Conexao.Transacao;
}

void TEdPesquisa::fillCompanions(const QVariantList& row) {
    for (int i = 0; i < kCompanions; ++i) {
        QLineEdit* box = companions_[size_t(i)];
        // A companion box destroyed elsewhere reads as null through QPointer and is skipped.
        if (!box) continue;
        const int column = i + 1;  // EDit1 shows the second column
        // A box whose column is missing from the row is cleared, so an empty row clears every
        // companion.
        box->setText(column < row.size() ? ::displayText(row[column]) : QString());
    }
}

void TEdPesquisa::verifica() {
    // Blank text does no lookup and leaves the companions as they are.
    if (text().trimmed().isEmpty()) return;
    if (!hasConnection()) {
        prompts_.message(MessageKind::Plain, controlmsg::kSemConexao);
        return;
    }
    const auto row = firstRow(*Conexao.Transacao, buildEdPesquisaLookup(Conexao.SQL, text()));
    // Without VerifExist an unknown code stays in the edit and the companions are cleared through
    // the empty row below.
    if (!row && VerifExist) {
        prompts_.message(MessageKind::Plain, controlmsg::kItemNaoCadastrado);
        clear();
        fillCompanions({});
        return;
    }
    fillCompanions(row.value_or(QVariantList{}));
}

void TEdPesquisa::pesquisa() {
    if (!hasConnection()) {
        prompts_.message(MessageKind::Plain, controlmsg::kSemConexao);
        return;
    }
    TfrmEdunitPesquisa dialog(*Conexao.Transacao, Conexao.SQL, OrdemIni, window());
    if (dialog.exec() == QDialog::Accepted) {
        const QVariantList row = dialog.chosenRow();
        // Accepting the dialog with no row leaves the edit and the companions unchanged.
        if (!row.isEmpty()) {
            // The row's first column, the code, goes into the edit itself.
            setText(::displayText(row.first()));
            fillCompanions(row);
        }
    }
    // Back to the edit, in its own window, whatever had the focus before.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void TEdPesquisa::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
        // F8 is consumed even with the button disabled, so it never reaches the parent widgets.
        if (button_->isEnabled()) pesquisa();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdPesquisa::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isFieldExit(event)) verifica();
}

void TEdPesquisa::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The button is a square as tall as the inside of the frame. Height 24 with frame 2 gives a
    // 20×20 button at x = width − 22, and a right text margin of 20 keeps the text out from under
    // it.
    const int side = height() - 2 * frame;
    button_->setGeometry(width() - frame - side, frame, side, side);
    setTextMargins(0, 0, side, 0);
}
