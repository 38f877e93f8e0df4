#pragma once

#include "esocial/event_log.h"
#include "utilities/record_lookup.h"

#include <QDialog>
#include <vector>

class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TfrmDM;

// "Eventos Gerados": the event log, filtered by PPP, type and the day the
// events were generated; an event's XML on screen, and the receipt eSocial
// gave for it typed in, which turns the next change of that event into a
// rectification.
class TfrmEsocialEventos : public QDialog {
    Q_OBJECT
public:
    enum Coluna { ColPpp, ColTipo, ColReferencia, ColGeracao, ColRetif, ColRecibo, ColId };
    static const QString kCaption;

    explicit TfrmEsocialEventos(TfrmDM& dm, QWidget* parent = nullptr);

    QLineEdit* codigo() const { return codigo_; }
    QComboBox* tipo() const { return tipo_; }
    DateEdit* de() const { return de_; }
    DateEdit* ate() const { return ate_; }
    QTreeWidget* lista() const { return lista_; }
    QLabel* total() const { return total_; }
    QPushButton* filtrar() const { return filtrar_; }
    QPushButton* verXml() const { return verXml_; }
    QPushButton* recibo() const { return recibo_; }
    QPushButton* fechar() const { return fechar_; }

    // Reads the log again with the filter typed.
    void Filtra();
    // The current event's XML, indented, in a window of its own.
    void MostraXml();
    // Asks for the current event's receipt and writes it.
    void InformaRecibo();

    // How a lookup is shown; exec() unless replaced. How the XML is shown.
    LookupRunner lookupRunner;
    std::function<void(const QString& title, const QString& xml)> showXml;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString currentId() const;
    void updateButtons();

    TfrmDM& dm_;
    QLineEdit* codigo_;
    QToolButton* codigoLookup_;
    QComboBox* tipo_;
    DateEdit* de_;
    DateEdit* ate_;
    QTreeWidget* lista_;
    QLabel* total_;
    QPushButton* filtrar_;
    QPushButton* verXml_;
    QPushButton* recibo_;
    QPushButton* fechar_;
};
