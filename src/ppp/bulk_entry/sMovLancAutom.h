#pragma once

#include "ppp/bulk_entry/bulk_entry.h"
#include "ppp/bulk_entry/bulk_entry_layout.h"

#include <QDialog>

class BulkFilterPage;
class Dataset;
class DateEdit;
class EsocialExposureGroup;
class ExposureFields;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCustomCheckDocEdit;
class TEdPesquisa;
class TfrmDM;
struct BulkLookupWidgets;

// "Efetua o lançamento de vários PPPs": writes one change into many PPPs
// at once. Each tab is armed by its check box; "&Confirma" runs the first
// armed tab only, after checking its inputs, through BulkEntry.
class TfrmMovLancAutom : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;        // "Efetua o lançamento de vários PPPs"
    static const QString kNenhumMarcado;  // Confirma with no tab armed

    explicit TfrmMovLancAutom(TfrmDM& dm, QWidget* parent = nullptr);
    ~TfrmMovLancAutom() override;

    QTabWidget* pageControl() const { return pages_; }
    BulkFilterPage* page(BulkTab tab) const;

    DateEdit* eDtMedico1() const { return eDtMedico1_; }
    DateEdit* eDtMedico2() const { return eDtMedico2_; }
    DateEdit* eDtResp1() const { return eDtResp1_; }
    DateEdit* eDtResp2() const { return eDtResp2_; }
    QComboBox* ComboRepresAtual() const { return ComboRepresAtual_; }
    QLineEdit* EditNovoRepres() const { return EditNovoRepres_; }
    QLineEdit* EditNovoNIT() const { return EditNovoNIT_; }
    TCustomCheckDocEdit* EditNovoCPF() const { return EditNovoCPF_; }
    TEdPesquisa* EdPesqExposicao() const;
    // "15.1-Data Inicial": from when the workers are exposed; today at first.
    DateEdit* inicioExposicao() const { return inicioExposicao_; }
    // The fields of the section 15 dialog (15.2 to 15.9 and the group
    // "eSocial"), over a row of their own that is never written.
    ExposureFields* exposureFields() const { return exposureFields_; }
    QComboBox* tipo() const;
    QLineEdit* fatorRisco() const;
    QLineEdit* intensidade() const;
    QLineEdit* tecnica() const;
    QComboBox* epcEficaz() const;
    QComboBox* epiEficaz() const;
    QLineEdit* caEpi() const;
    EsocialExposureGroup* esocialGroup() const;
    QPushButton* eBitBtn1() const { return eBitBtn1_; }  // "&Confirma"
    QPushButton* eBitBtn2() const { return eBitBtn2_; }  // "&Fechar"

    void Confirma();
    void LancaMedico();
    void LancaResponsavel();
    void LancaRepresentante();
    void LancaSetorAtual();
    void LancaExposicoes();
    void PreencheComboRepresentante();

private:
    BulkFilterPage* addPage(BulkTab tab, const QString& title, const QString& checkCaption, const QString& name);
    void buildProfessionalPage(BulkTab tab, DateEdit*& fimAtual, const QString& fimCaption, const char* fimName,
                               DateEdit*& inicioNovo, const QString& inicioCaption, const char* inicioName);
    void buildRepresentativePage();
    void buildExposurePage();
    ProfessionalEntry professionalEntry(BulkTab tab, const DateEdit* fimAtual, const DateEdit* inicioNovo) const;
    // Says what is missing and puts the focus on it.
    void refuse(BulkTab tab, const MissingInput& missing);
    QWidget* fieldOf(BulkTab tab, BulkField field) const;

    TfrmDM& dm_;
    BulkEntry bulk_;
    QTabWidget* pages_;
    std::vector<BulkFilterPage*> pageList_;
    DateEdit* eDtMedico1_ = nullptr;
    DateEdit* eDtMedico2_ = nullptr;
    DateEdit* eDtResp1_ = nullptr;
    DateEdit* eDtResp2_ = nullptr;
    QComboBox* ComboRepresAtual_ = nullptr;
    QWidget* represAtualLabel_ = nullptr;
    QLineEdit* EditNovoRepres_ = nullptr;
    QLineEdit* EditNovoNIT_ = nullptr;
    TCustomCheckDocEdit* EditNovoCPF_ = nullptr;
    TEdPesquisa* funcao_ = nullptr;
    DateEdit* inicioExposicao_ = nullptr;
    Dataset* exposureRow_ = nullptr;
    ExposureFields* exposureFields_ = nullptr;
    QPushButton* eBitBtn1_ = nullptr;
    QPushButton* eBitBtn2_ = nullptr;
};
