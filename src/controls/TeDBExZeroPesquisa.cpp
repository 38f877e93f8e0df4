/*
 * Keeps a lookup code field's companion box showing the name for its code, and runs the search
 * dialog that fills the code in. atualizaNome reads the trimmed code and runs the query
 * buildCodeLookup makes from eSQL_ and that code on the dataset's transaction. It puts the second
 * column of the first row in the box. pesquisa is reached by the button's signal or by F8; it
 * opens TefrmDbeditPesquisa and writes the chosen code to both the edit and the column.
 */
#include "controls/TeDBExZeroPesquisa.h"

#include "controls/TefrmDbeditPesquisa.h"
#include "controls/control_messages.h"
#include "controls/field_link.h"
#include "controls/lookup_query.h"
#include "data/dataset/dataset.h"
#include "data/dataset/dataset_model.h"
#include "data/prompts.h"

#include <QKeyEvent>

TeDBExZeroPesquisa::TeDBExZeroPesquisa(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent)
    : TeDBEdtExZero(prompts, dataset, field, parent) {
    connect(this, &TeDBEdtExZero::buttonClicked, this, &TeDBExZeroPesquisa::pesquisa);
}

void TeDBExZeroPesquisa::setESQL(const QString& sql) {
    eSQL_ = sql;
    atualizaNome();
}

void TeDBExZeroPesquisa::setEEdit(QLineEdit* companion) {
    eEDit_ = companion;
    if (!eEDit_) return;
    eEDit_->clear();
    eEDit_->setReadOnly(true);
    eEDit_->setEnabled(false);
    QPalette grey = eEDit_->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    grey.setColor(QPalette::Disabled, QPalette::Base, grey.color(QPalette::Window));
    eEDit_->setPalette(grey);
    atualizaNome();
}

void TeDBExZeroPesquisa::atualizaNome() {
    if (!eEDit_) return;
    const QString code = text().trimmed();
    fb::Transaction* transaction = link_->dataset()->transaction();
    // A blank code, a blank query or a dataset without a transaction empties the box instead of
    // querying.
    if (code.isEmpty() || eSQL_.trimmed().isEmpty() || !transaction) {
        eEDit_->clear();
        return;
    }
    const auto row = firstRow(*transaction, buildCodeLookup(eSQL_, code));
    // No row, or a row with a single column, also empties the box, as for a code the table does
    // not hold.
    eEDit_->setText(row && row->size() > 1 ? ::displayText(row->at(1)) : QString());
}

void TeDBExZeroPesquisa::pesquisa() {
    if (!link_->isEditing()) {
        prompts_.message(MessageKind::Plain, controlmsg::kTabelaNaoEditada);
        return;
    }
    if (eSQL_.trimmed().isEmpty()) {
        prompts_.message(MessageKind::Plain, controlmsg::kPesquisaIndisponivel);
        return;
    }
    // Focus is taken before the dialog and given back after it, so the window and the field are
    // active again however the dialog closed.
    setFocus(Qt::OtherFocusReason);
    fb::Transaction* transaction = link_->dataset()->transaction();
    if (!transaction) throw std::logic_error("lookup field on a dataset without a transaction");
    TefrmDbeditPesquisa dialog(*transaction, eSQL_, eTextoSqlInicio_, window(), searchMatch_);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    if (!chosen) return;
    // Text and column get the same code, and the name comes straight from the dialog without a
    // second query.
    setText(::displayText(dialog.code()));
    link_->write(dialog.code());
    if (eEDit_) eEDit_->setText(::displayText(dialog.name()));
}

void TeDBExZeroPesquisa::keyPressEvent(QKeyEvent* event) {
    // Only a bare F8 opens the search; Shift+F8 and the like go on to the base class.
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
        pesquisa();
        event->accept();
        return;
    }
    TeDBEdtExZero::keyPressEvent(event);
}
