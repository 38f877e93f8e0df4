/*
 * A dialog over the event log. The constructor builds a filter row, the list and the buttons, then
 * fills the list once. Filtra reads the log for a range of PPP codes through dm_'s shared
 * transaction. It then drops rows by type and generation day in memory, sorts them and refills the
 * list, keeping the row whose Id was current. MostraXml and InformaRecibo act on the current row's
 * Id, each committing or rolling back that same transaction with its "retaining" calls.
 * lookupRunner and showXml are public hooks that the constructor fills with defaults.
 */
#include "esocial/sEsocialEventos.h"

#include "controls/date_edit.h"
#include "data/fb/transaction.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "esocial/display_text.h"
#include "esocial/xml_document.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// The type combo's first entry, listed ahead of the two event codes.
const QString kTodosTipos = QStringLiteral("Todos");

// The XML on screen: read-only, in a fixed-width font, closed with Esc.
void showXmlWindow(TfrmDM& dm, QWidget* parent, const QString& title, const QString& xml) {
    // The window lives on the stack and is run modally; its children belong to it, so all of them
    // go when the function returns.
    QDialog window(parent);
    window.setWindowTitle(title);
    auto* text = new QPlainTextEdit(&window);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(xml);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    layout->addWidget(buttons);
    window.resize(780, 600);
    // Called after the widgets are in place, so the form setup sees them all.
    dm.ConfiguraComponentesFormulario(&window);
    window.exec();
}

}  // namespace

const QString TfrmEsocialEventos::kCaption = QStringLiteral("Eventos Gerados");

TfrmEsocialEventos::TfrmEsocialEventos(TfrmDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), codigo_(new QLineEdit(this)), codigoLookup_(new QToolButton(this)),
      tipo_(new QComboBox(this)), de_(new DateEdit(dm.prompts(), this)), ate_(new DateEdit(dm.prompts(), this)),
      lista_(new QTreeWidget(this)), total_(new QLabel(this)), filtrar_(new QPushButton(QStringLiteral("F&iltrar"), this)),
      verXml_(new QPushButton(QStringLiteral("&Ver XML"), this)),
      recibo_(new QPushButton(QStringLiteral("Informar &Recibo"), this)),
      fechar_(new QPushButton(QStringLiteral("&Fechar"), this)) {
    setObjectName(QStringLiteral("frmEsocialEventos"));
    setWindowTitle(kCaption);
    // Defaults for the two public hooks; a caller may replace how a lookup and the XML window are
    // shown.
    lookupRunner = [](LookupWindow& window) { window.exec(); };
    showXml = [this](const QString& title, const QString& xml) { showXmlWindow(dm_, this, title, xml); };

    codigo_->setObjectName(QStringLiteral("edCodigo"));
    codigo_->setMaxLength(9);
    codigo_->setMaximumWidth(90);
    codigo_->setPlaceholderText(QStringLiteral("todos"));
    // The filter catches F8 on this field to open the PPP lookup.
    codigo_->installEventFilter(this);
    codigoLookup_->setText(QStringLiteral("..."));
    codigoLookup_->setToolTip(QStringLiteral("Pesquisa (F8)"));
    codigoLookup_->setFocusPolicy(Qt::NoFocus);
    connect(codigoLookup_, &QToolButton::clicked, this, [this] { consultaPPP(dm_, codigo_, lookupRunner); });
    tipo_->addItems({kTodosTipos, QStringLiteral("S-2240"), QStringLiteral("S-2220")});
    for (DateEdit* date : {de_, ate_}) date->setMaximumWidth(100);

    auto* filtro = new QHBoxLayout;
    const auto add = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        filtro->addWidget(label);
        filtro->addWidget(field);
    };
    add(QStringLiteral("PPP"), codigo_);
    filtro->addWidget(codigoLookup_);
    filtro->addSpacing(12);
    add(QStringLiteral("Tipo"), tipo_);
    filtro->addSpacing(12);
    add(QStringLiteral("Gerados de"), de_);
    add(QStringLiteral("até"), ate_);
    filtro->addSpacing(12);
    filtro->addWidget(filtrar_);
    filtro->addStretch(1);

    lista_->setObjectName(QStringLiteral("tvEventos"));
    lista_->setRootIsDecorated(false);
    lista_->setAlternatingRowColors(true);
    lista_->setUniformRowHeights(true);
    lista_->setHeaderLabels({QStringLiteral("PPP"), QStringLiteral("Tipo"), QStringLiteral("Referência"),
                             QStringLiteral("Gerado em"), QStringLiteral("Retificação"), QStringLiteral("Recibo"),
                             QStringLiteral("Id")});
    lista_->setColumnWidth(ColPpp, 55);
    lista_->setColumnWidth(ColTipo, 60);
    lista_->setColumnWidth(ColReferencia, 85);
    lista_->setColumnWidth(ColGeracao, 120);
    lista_->setColumnWidth(ColRetif, 80);
    lista_->setColumnWidth(ColRecibo, 200);
    lista_->header()->setStretchLastSection(true);
    // The filter lets Enter on the list open the XML.
    lista_->installEventFilter(this);
    connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this] { MostraXml(); });
    connect(lista_, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(total_, 1);
    // Without autoDefault, Enter in a field presses no button.
    for (QPushButton* button : {filtrar_, verXml_, recibo_, fechar_}) button->setAutoDefault(false);
    for (QPushButton* button : {verXml_, recibo_, fechar_}) buttons->addWidget(button);
    connect(filtrar_, &QPushButton::clicked, this, &TfrmEsocialEventos::Filtra);
    // Changing the type filters again at once.
    connect(tipo_, &QComboBox::currentIndexChanged, this, &TfrmEsocialEventos::Filtra);
    // Enter moves on to the next field, as everywhere: leaving a changed
    // filter field applies it.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{codigo_, de_, ate_})
        connect(field, &QLineEdit::editingFinished, this, &TfrmEsocialEventos::Filtra);
    connect(verXml_, &QPushButton::clicked, this, &TfrmEsocialEventos::MostraXml);
    connect(recibo_, &QPushButton::clicked, this, &TfrmEsocialEventos::InformaRecibo);
    connect(fechar_, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtro);
    layout->addWidget(lista_, 1);
    layout->addLayout(buttons);
    resize(1040, 560);
    dm_.ConfiguraComponentesFormulario(this);
    // The first fill has an empty filter: every PPP, every day, every type.
    Filtra();
}

bool TfrmEsocialEventos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps F8 from reaching the line edit.
        if (watched == codigo_ && key == Qt::Key_F8) {
            consultaPPP(dm_, codigo_, lookupRunner);
            return true;
        }
        if (watched == lista_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            MostraXml();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEsocialEventos::Filtra() {
    // An empty code reads every PPP (0..INT_MAX). A typed code narrows both ends to itself, so
    // "42" reads the range 42..42.
    int de = 0, ate = INT_MAX;
    if (const QString typed = codigo_->text().trimmed(); !typed.isEmpty()) {
        bool ok = false;
        de = ate = typed.toInt(&ok);
        // A code that is not a number warns and returns, leaving the list as it was.
        if (!ok) {
            dm_.prompts().message(MessageKind::Warning,
                                  QStringLiteral("O código do PPP deve ser um número: %1.").arg(typed));
            codigo_->setFocus();
            return;
        }
    }
    const DateEntry desde = de_->entry();
    const DateEntry until = ate_->entry();
    // An Invalid date puts the focus on its field and stops. An entry of any other kind than Valid
    // leaves that end of the range open.
    for (const auto& [entry, field] : {std::pair{desde, de_}, std::pair{until, ate_}})
        if (entry.kind == DateEntry::Invalid) {
            field->setFocus();
            return;
        }
    const std::optional<esocial::EventType> tipo = esocial::eventTypeFromText(tipo_->currentText());

    // dm_'s shared transaction. commitRetaining keeps it open for later calls. On any exception it
    // is rolled back if still active, and the error is rethrown to the caller.
    fb::Transaction& tx = dm_.IBTransaction1();
    std::vector<esocial::LoggedEvent> rows;
    try {
        rows = esocial::EventLog(tx).readRange(de, ate);
        tx.commitRetaining();
    } catch (...) {
        if (tx.isActive()) tx.rollbackRetaining();
        throw;
    }
    // Only the date part of geracao is compared, so both ends are inclusive: equal "de" and "até"
    // keep that whole day.
    std::erase_if(rows, [&](const esocial::LoggedEvent& e) {
        const QDate day = e.geracao.date();
        return (tipo && e.tipo != *tipo) || (desde.kind == DateEntry::Valid && day < desde.date) ||
               (until.kind == DateEntry::Valid && day > until.date);
    });
    // Orders by PPP, then type, then reference, then generation time, so the generations of one
    // event stand together, oldest first.
    std::sort(rows.begin(), rows.end(), [](const esocial::LoggedEvent& a, const esocial::LoggedEvent& b) {
        return std::tie(a.codMov, a.tipo, a.referencia, a.geracao) < std::tie(b.codMov, b.tipo, b.referencia, b.geracao);
    });

    // The Id is taken before clear(), so a refilter keeps the same event current when it is still
    // listed. Otherwise the first row becomes current; with no rows the current item is null and
    // the buttons turn off.
    const QString keep = currentId();
    lista_->clear();
    QTreeWidgetItem* current = nullptr;
    for (const esocial::LoggedEvent& e : rows) {
        auto* item = new QTreeWidgetItem(lista_);
        item->setText(ColPpp, QString::number(e.codMov));
        item->setText(ColTipo, esocial::tipoText(e.tipo));
        item->setText(ColReferencia, esocial::dayText(e.referencia));
        item->setText(ColGeracao, esocial::momentText(e.geracao));
        // Only indRetif "2" shows as a rectification.
        item->setText(ColRetif, e.indRetif == u"2" ? QStringLiteral("sim") : QStringLiteral("não"));
        item->setText(ColRecibo, e.recibo);
        item->setText(ColId, e.id);
        // The tooltip holds the logged arquivo of the event.
        item->setToolTip(ColId, e.arquivo);
        if (e.id == keep) current = item;
    }
    // One row reads "1 evento"; zero or several read "N eventos".
    total_->setText(rows.size() == 1 ? QStringLiteral("1 evento") : QStringLiteral("%1 eventos").arg(rows.size()));
    if (!current && lista_->topLevelItemCount() > 0) current = lista_->topLevelItem(0);
    lista_->setCurrentItem(current);
    updateButtons();
}

QString TfrmEsocialEventos::currentId() const {
    const QTreeWidgetItem* item = lista_->currentItem();
    return item ? item->text(ColId) : QString();
}

// Both buttons need a current row with a non-empty Id.
void TfrmEsocialEventos::updateButtons() {
    const bool any = !currentId().isEmpty();
    verXml_->setEnabled(any);
    recibo_->setEnabled(any);
}

void TfrmEsocialEventos::MostraXml() {
    const QString id = currentId();
    // Nothing happens when no row is current, for example after Enter on an empty list.
    if (id.isEmpty()) return;
    fb::Transaction& tx = dm_.IBTransaction1();
    QString xml;
    try {
        xml = esocial::EventLog(tx).xml(id);
        tx.commitRetaining();
    } catch (...) {
        if (tx.isActive()) tx.rollbackRetaining();
        throw;
    }
    // parse may throw runtime_error. In that case the stored text is shown unchanged.
    QString shown = xml;
    try {
        shown = QString::fromUtf8(esocial::XmlDocument::parse(xml.toUtf8()).indented());
    } catch (const std::runtime_error&) {
        // Shown as it was stored: the log keeps what was written.
    }
    // The title is the type column and the Id, for example "S-2240 " followed by the Id.
    showXml(QStringLiteral("%1 %2").arg(lista_->currentItem()->text(ColTipo), id), shown);
}

void TfrmEsocialEventos::InformaRecibo() {
    const QString id = currentId();
    if (id.isEmpty()) return;
    const QTreeWidgetItem* item = lista_->currentItem();
    const std::optional<QString> typed = dm_.prompts().inputText(
        QStringLiteral("Recibo do eSocial"),
        QStringLiteral("Recibo do %1 do PPP %2, de %3 (em branco: nenhum):")
            .arg(item->text(ColTipo), item->text(ColPpp), item->text(ColReferencia)),
        item->text(ColRecibo));
    // Cancelling the prompt writes nothing.
    if (!typed) return;
    // A blank answer skips reciboRefusal and is accepted: it clears the receipt.
    if (const QString refusal = esocial::reciboRefusal(*typed); !typed->trimmed().isEmpty() && !refusal.isEmpty()) {
        dm_.prompts().message(MessageKind::Warning, refusal);
        return;
    }
    fb::Transaction& tx = dm_.IBTransaction1();
    try {
        // The trimmed text is written, so a blank answer stores an empty receipt.
        esocial::EventLog(tx).setRecibo(id, typed->trimmed());
        tx.commitRetaining();
    } catch (...) {
        if (tx.isActive()) tx.rollbackRetaining();
        throw;
    }
    // Refilters to show the new receipt; the same event stays current through its Id.
    Filtra();
}
