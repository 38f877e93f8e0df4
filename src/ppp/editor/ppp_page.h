#pragma once

#include "ppp/ppp_sections.h"
#include "ppp/editor/section_columns.h"

#include <array>

class CpfDbEdit;
class DateExitEdit;
class DbLineEdit;
class DbTextEdit;
class MaskedDbEdit;
class PppEditorData;
class Prompts;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QVBoxLayout;
class QWidget;
class SectionGrid;
class StaticCaption;
class TDBCheckDocEdit;
class TEDbComboBox;
class TeDBEditData;
class TeDBEditZero;
class TeDBExZeroPesquisa;

// The controls of the editor's "Cadastro" page that the editor wires to
// its rules (and that tests reach).
class QPushButton;

struct PppPageControls {
    DbLineEdit* codigo = nullptr;
    // "Finalizado" beside the code, shown while the PPP on screen is.
    StaticCaption* finalizado = nullptr;
    // Items 1 to 3, from the company row.
    TDBCheckDocEdit* cnpj = nullptr;
    DbLineEdit* nomeEmpresa = nullptr;
    DbLineEdit* cnae = nullptr;
    // Items 4 to 11 and the worker's other data.
    DbLineEdit* nome = nullptr;
    TEDbComboBox* brPdh = nullptr;
    DbLineEdit* nit = nullptr;
    TeDBEditData* dtNascimento = nullptr;
    TEDbComboBox* sexo = nullptr;
    DbLineEdit* numCarteira = nullptr;
    DbLineEdit* serCarteira = nullptr;
    TEDbComboBox* estCarteira = nullptr;
    TeDBEditData* dtAdm = nullptr;
    DbLineEdit* regRevezamento = nullptr;
    DbLineEdit* endereco = nullptr;
    DbLineEdit* bairro = nullptr;
    DbLineEdit* cidade = nullptr;
    MaskedDbEdit* cep = nullptr;
    TEDbComboBox* estado = nullptr;
    TeDBExZeroPesquisa* setorAtual = nullptr;
    QLineEdit* setorAtualNome = nullptr;
    TeDBEditZero* codFuncFo = nullptr;
    // The worker's identity in the eSocial events.
    CpfDbEdit* cpf = nullptr;
    DbLineEdit* matricula = nullptr;
    // Items 12 to 18.
    std::array<SectionGrid*, 6> grids{};
    // Under item 13: the chosen placement takes the registries' values.
    QPushButton* atualizaPeriodo = nullptr;
    QTableView* atividades = nullptr;
    // Section IV, items 19 and 20, observations.
    QPlainTextEdit* declaracao = nullptr;
    DbLineEdit* dtEmissao = nullptr;
    DateExitEdit* dtDemissao = nullptr;
    DbLineEdit* responsavelNit = nullptr;
    CpfDbEdit* responsavelCpf = nullptr;
    DbLineEdit* responsavel = nullptr;
    DbTextEdit* obs = nullptr;

    SectionGrid* grid(Section section) const { return grids[size_t(section)]; }
};

// What the builders of the page's blocks work with. Each builder appends
// its block to `column`, top to bottom in the order of the printed form.
struct PppPageContext {
    PppEditorData& data;
    Prompts& prompts;
    QWidget* page;
    QVBoxLayout* column;
    PppPageControls& controls;
    SectionLookups lookups;
};

// Title, the code and items 1 to 3 (the company).
void buildHeaderBlock(PppPageContext& context);
// Items 4 to 11, the address, the current sector and the payroll code.
void buildWorkerBlock(PppPageContext& context);
// Items 12 to 18 with sections II and III.
void buildSectionBlocks(PppPageContext& context);
// Section IV: the declaration, items 19 and 20 and the observations.
void buildClosingBlock(PppPageContext& context);
