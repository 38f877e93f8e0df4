#pragma once

#include "ppp/ppp_editor_data.h"

#include <QDialog>
#include <QSize>
#include <functional>

class QGridLayout;
class QPushButton;
class TeDBEditData;
class TeDBExZeroPesquisa;

// The base of the six section dialogs of the PPP editor. A dialog edits the
// current row of its section's dataset, which the editor has put into the
// right state before opening it (a new or reused row, the row in edit, or
// the row unchanged for a delete); it keeps no data of its own.
//
//  - In a delete the field area is disabled and the caption asks for the
//    confirmation.
//  - When it is shown, an empty first date field gets the focus.
//  - "&Confirma": sections with a period refuse a start after the end;
//    then a delete is confirmed, or else the row is written (with what a new
//    function period brings, PppEditorData::writeSectionRow). Closes.
//  - "&Fechar" (and Esc, and the title bar): a pending edit is cancelled,
//    nothing is confirmed. Closes.
// A concrete dialog adds its fields and ends its constructor with prepare().
class SectionDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kConfirmaExclusao;    // appended to the caption in a delete
    static const QString kDataInicialMaior;    // "A data inicial é maior que a data final"

    SectionDialog(PppEditorData& data, Section section, const QString& caption, QSize designedSize,
                  QWidget* parent = nullptr);

    Section section() const { return section_; }
    Dataset& dataset() const;
    PppEditorData& editorData() const { return data_; }
    bool confirmed() const { return confirmed_; }
    bool isDeleteMode() const { return deleteMode_; }

    QWidget* fieldArea() const { return fieldArea_; }
    QPushButton* confirmaButton() const { return confirma_; }
    QPushButton* fecharButton() const { return fechar_; }
    TeDBEditData* firstDateField() const { return firstDate_; }

    void confirma();
    void fecha();
    void reject() override;

protected:
    Prompts& prompts() const { return data_.prompts(); }
    QGridLayout* fieldGrid() const { return grid_; }

    // One row of the field area: the caption and the control, with an
    // optional companion (the name beside a lookup code).
    void addRow(const QString& caption, QWidget* control, QWidget* companion = nullptr);
    // A date that may be left empty; the first one added is the one that
    // gets the focus when it is empty.
    TeDBEditData* addDateRow(const QString& caption, const QString& field);
    // The same date field, for a dialog that lays it out itself.
    TeDBEditData* newDateField(const QString& field);
    // A code of width 5 with the looked-up name beside it.
    TeDBExZeroPesquisa* addLookupRow(const QString& caption, const QString& field, const QString& sql);

    // The last step of a concrete dialog's constructor.
    void prepare();

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool periodIsInverted() const;
    void focusFirstEmptyDate();

    PppEditorData& data_;
    Section section_;
    QString caption_;
    bool deleteMode_;
    bool confirmed_ = false;
    QWidget* fieldArea_;
    QGridLayout* grid_;
    QPushButton* confirma_;
    QPushButton* fechar_;
    TeDBEditData* firstDate_ = nullptr;
};

// How the editor shows a section dialog; true when the dialog confirmed.
// The program runs it modally; tests put in one that drives the real
// dialog without a nested event loop.
using SectionDialogRunner = std::function<bool(SectionDialog&)>;
bool runSectionDialogModally(SectionDialog& dialog);
