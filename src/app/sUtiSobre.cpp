/*
 * Builds the About dialog: the Sobre ribbon picture beside a column of plain-text, word-wrapped
 * labels, with an OK button that accepts the dialog. The three static functions supply the fixed
 * texts, and the version comes from programVersion. The labels are created empty, and their texts
 * are set only after ConfiguraComponentesFormulario has prepared the dialog.
 */
#include "app/sUtiSobre.h"

#include "app/application_title.h"
#include "app/ribbon_icons.h"
#include "data/sDM.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>
#include <vector>

QString TfrmUtiSobre::productName() { return QStringLiteral("PPP - Perfil Profissiográfico Previdenciário"); }

QString TfrmUtiSobre::legalNotice() { return QStringLiteral("© 2026 — uso licenciado"); }

QString TfrmUtiSobre::comments() {
    return QStringLiteral("Registro e impressão do Perfil Profissiográfico Previdenciário dos trabalhadores "
                          "da empresa, integrado à folha de pagamento.");
}

TfrmUtiSobre::TfrmUtiSobre(TfrmDM& dm, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUtiSobre"));
    setWindowTitle(QStringLiteral("Sobre o Sistema"));

    auto* picture = new QLabel(this);
    // Requesting 48 by 48 takes the 48-pixel rendering of the icon. Top alignment keeps the
    // picture level with the product name.
    picture->setPixmap(ribbonIcon(RibbonIcon::Sobre).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);

    // The texts are values, not captions: they are set after the screen
    // preparation, which would end each caption with a colon.
    std::vector<std::pair<QLabel*, QString>> values;
    // Creates an empty label and stores it with its future text in `values`. The bold variant also
    // enlarges the point size by 1.2, so 9 points becomes 10.8.
    const auto text = [&](const QString& value, const QString& name, bool bold = false) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        if (bold) {
            QFont f = label->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.2);
            label->setFont(f);
        }
        values.emplace_back(label, value);
        return label;
    };

    auto* texts = new QVBoxLayout;
    texts->addWidget(text(productName(), QStringLiteral("lblProduto"), true));
    texts->addWidget(text(QStringLiteral("Versão ") + programVersion(), QStringLiteral("lblVersao")));
    texts->addWidget(text(legalNotice(), QStringLiteral("lblDireitos")));
    texts->addSpacing(8);
    texts->addWidget(text(comments(), QStringLiteral("lblComentarios")));
    texts->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    // A stretch factor of 1 gives the text column all extra width, and the picture keeps its own
    // size.
    body->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    resize(420, 240);
    dm.ConfiguraComponentesFormulario(this);
    for (const auto& [label, value] : values) label->setText(value);
}
