#include "ppp/editor/sMovExa.h"

#include "controls/TEDbComboBox.h"
#include "controls/db_line_edit.h"
#include "controls/db_text_edit.h"
#include "data/code_lists.h"
#include "ppp/editor/coloured_label.h"
#include "ppp/editor/ppp_page_widgets.h"
#include "ppp/editor/ppp_texts.h"

#include <QGridLayout>
#include <QLabel>

TfrmMovExa::TfrmMovExa(PppEditorData& data, QWidget* parent)
    : SectionDialog(data, Section::Exame, QStringLiteral("Exames médicos e clínicos complementares"), {536, 326},
                    parent) {
    dataExame_ = addDateRow(QStringLiteral("17.1-Data"), QStringLiteral("DATA"));
    tipo_ = pppwidgets::listField(dataset(), QStringLiteral("TIPO"), examTypeList(), fieldArea());
    tipo_->setMaxVisibleItems(15);
    addRow(QStringLiteral("17.2-Tipo"), tipo_);
    natureza_ = new DbLineEdit(&dataset(), QStringLiteral("NATUREZA"), fieldArea());
    addRow(QStringLiteral("17.3-Natureza"), natureza_);
    exame_ = pppwidgets::listField(dataset(), QStringLiteral("EXAME"), examKindList(), fieldArea());
    addRow(QStringLiteral("17.4-Exame"), exame_);

    descricaoLabel_ = colouredLabel(QStringLiteral("Descrição do exame"), ppptext::kHintCadastro, fieldArea());
    descricao_ = new DbTextEdit(&dataset(), QStringLiteral("DESCRICAO"), fieldArea());
    const int row = fieldGrid()->rowCount();
    fieldGrid()->addWidget(descricaoLabel_, row, 0, Qt::AlignTop);
    fieldGrid()->addWidget(descricao_, row, 1, 1, 2);
    prepare();
}
