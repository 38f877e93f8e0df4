#pragma once

#include "ppp/checks/ppp_finding.h"
#include "ppp/ppp_form_model.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmDM;

// "Verificar PPP": the findings of the checked PPPs, listed per PPP with
// their level, item and text. Choosing a finding (double click or Enter)
// hands it to `onFindingChosen`, which the PPP editor sets to move to the
// section concerned.
class TfrmMovVerifica : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const QString kNenhumProblema;

    explicit TfrmMovVerifica(TfrmDM& dm, QWidget* parent = nullptr);

    // Which model of the form the findings are about: the caption says it.
    void setModel(PppFormModel model);
    PppFormModel model() const { return model_; }
    void setResults(std::vector<PppCheckResult> results);
    const std::vector<PppCheckResult>& results() const { return results_; }

    std::function<void(int codigo, const PppFinding& finding)> onFindingChosen;

    QTreeWidget* list() const { return list_; }
    QLabel* totalsLabel() const { return totals_; }
    // The whole text of the current finding.
    QLabel* detailLabel() const { return detail_; }
    QPushButton* fecharButton() const { return fechar_; }

private:
    void chosen(QTreeWidgetItem* item);

    QTreeWidget* list_;
    QLabel* detail_;
    QLabel* totals_;
    QPushButton* fechar_;
    std::vector<PppCheckResult> results_;
    PppFormModel model_ = PppFormModel::Vigente2022;
};
