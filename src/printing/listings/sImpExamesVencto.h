#pragma once

#include "printing/listings/listing_dialog.h"
#include "printing/listings/overdue_exams.h"

class DateBox;

// "Relatório de Exames Vencidos": the periodic exams that fall due in a
// period, which starts as the current month.
class TfrmImpExamesVencto : public ListingDialog {
    Q_OBJECT
public:
    explicit TfrmImpExamesVencto(TfrmDM& dm, QWidget* parent = nullptr);

    DateBox* dataInicial() const { return dataInicial_; }
    DateBox* dataFinal() const { return dataFinal_; }

    OverdueExamsOptions options() const;

protected:
    std::unique_ptr<Listing> listing() const override;
    QWidget* fieldFor(ListingField field) const override;

private:
    DateBox* dataInicial_;
    DateBox* dataFinal_;
};
