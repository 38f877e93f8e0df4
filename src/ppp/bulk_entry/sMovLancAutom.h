#pragma once

#include "ppp/bulk_entry/bulk_entry.h"
#include "ppp/bulk_entry/bulk_entry_layout.h"

#include <QDialog>

class BulkFilterPage;
class Dataset;
class DateEdit;
class EsocialExposureGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCustomCheckDocEdit;
class TEdPesquisa;
class TfrmDM;
struct BulkLookupWidgets;
struct CodeList;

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
    QComboBox* tipo() const { return tipo_; }
    QLineEdit* fatorRisco() const { return fatorRisco_; }
    QLineEdit* intensidade() const { return intensidade_; }
    QLineEdit* tecnica() const { return tecnica_; }
    QComboBox* epcEficaz() const { return epcEficaz_; }
    QComboBox* epiEficaz() const { return epiEficaz_; }
    QLineEdit* caEpi() const { return caEpi_; }
    // The exposures' group "eSocial", over a row of its own that is never written.
    EsocialExposureGroup* esocialGroup() const { return esocial_; }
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
    QComboBox* codeListCombo(const CodeList& list, const char* name);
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
    QComboBox* tipo_ = nullptr;
    QLineEdit* fatorRisco_ = nullptr;
    QLineEdit* intensidade_ = nullptr;
    QLineEdit* tecnica_ = nullptr;
    QComboBox* epcEficaz_ = nullptr;
    QComboBox* epiEficaz_ = nullptr;
    QLineEdit* caEpi_ = nullptr;
    Dataset* esocialRow_ = nullptr;
    EsocialExposureGroup* esocial_ = nullptr;
    QPushButton* eBitBtn1_ = nullptr;
    QPushButton* eBitBtn2_ = nullptr;
};
