#include "ui/ModelImportDialog.h"

#include "core/TovraLog.h"
#include "model/ByteCountFormat.h"
#include "model/ModelStore.h"
#include "model/hub/HubTexts.h"
#include "ui/ModelProgressBar.h"
#include "ui/ModelWindowTexts.h"
#include "ui/UiLayout.h"
#include "ui/WideButton.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace talqo {
namespace {

// The least width of the dialog's buttons, which grow with their texts.
constexpr int kButtonWidth = 110;

using UiLayout::secondaryColor;
using UiLayout::systemFont;

QString checkingText()
{
    return ModelImportDialog::tr("Tekshirilmoqda…");
}

const struct {
    const char* text;
    ModelWeightType type;
} kTypes[] = {
    { QT_TRANSLATE_NOOP("ModelImportDialog", "q5_0 (tavsiya etiladi)"), ModelWeightType::q5_0 },
    { "q8_0", ModelWeightType::q8_0 },
    { "f16", ModelWeightType::f16 },
};

QString foundText(const ImportProbe::Found& found)
{
    const QString license
        = found.license.empty() ? ModelImportDialog::tr("ko'rsatilmagan") : QString::fromStdString(found.license);
    //: %1 is the file format, %2 the size, %3 the licence.
    QString text = ModelImportDialog::tr("Format: %1  ·  Hajmi: %2\nLitsenziya: %3")
                       .arg(QString::fromStdString(ImportProbe::formatText(found)),
                           QString::fromStdString(ByteCountFormat::text(found.bytes)), license);
    if (!found.commit.empty())
        //: %1 is the text before, %2 the first characters of the commit.
        text = ModelImportDialog::tr("%1  ·  commit %2").arg(text, QString::fromStdString(found.commit.substr(0, 10)));
    return text;
}

} // namespace

ModelImportDialog::ModelImportDialog(ModelImportHooks hooks)
    : m_hooks(std::move(hooks))
    , m_probe(m_hooks.makeTransfer, m_hooks.hubBase)
{
}

ModelImportDialog::~ModelImportDialog()
{
    m_probe.cancel();
    m_import.reset();
}

void ModelImportDialog::show(QWidget* parent)
{
    if (!m_window)
        build();
    const bool running = m_importing || m_probing;
    if (!running) {
        // A new visit: what the last one found or made is left behind.
        m_made.reset();
        m_found = false;
        setResult(QString(), secondaryColor(m_window.get()));
        m_bar->hide();
        m_stageLabel->hide();
    }
    if (m_window->parentWidget() != parent) {
        m_window->setParent(parent, m_window->windowFlags());
        m_window->setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    }
    if (parent)
        m_window->move(parent->geometry().center() - m_window->rect().center());
    updateControls();
    UiLayout::refit(m_window.get());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_sourceEdit->setFocus();
}

void ModelImportDialog::build()
{
    m_window = std::make_unique<QWidget>(
        nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setObjectName(QStringLiteral("modelImportDialog"));
    m_window->setWindowTitle(tr("Talqo — Model qo'shish"));
    m_window->installEventFilter(this);
    QWidget* content = m_window.get();
    auto* layout = new QVBoxLayout(content);
    UiLayout::setWindowMargins(layout);

    auto* title = UiLayout::label(tr("Hugging Face'dan model qo'shish"), content, QStringLiteral("title"),
        systemFont(UiLayout::kLargeSize, QFont::DemiBold));
    title->setWordWrap(true);
    layout->addWidget(title);

    auto* note = UiLayout::note(tr("Whisper fine-tune'ining repozitoriysini yozing (egasi/nomi, xohlasangiz "
                                   "@versiya) yoki Transformers fayllari papkasini tanlang."),
        content, QStringLiteral("noteLabel"));
    layout->addWidget(note);

    m_sourceEdit = new QLineEdit(content);
    m_sourceEdit->setObjectName(QStringLiteral("sourceEdit"));
    m_sourceEdit->setPlaceholderText(tr("egasi/nomi"));
    m_sourceEdit->setAccessibleName(tr("Repozitoriy yoki papka"));
    m_sourceEdit->setAccessibleDescription(note->text());
    connect(m_sourceEdit, &QLineEdit::textChanged, this, [this] {
        if (!m_probing && !m_importing) {
            m_made.reset();
            m_found = false;
            setResult(QString(), secondaryColor(m_window.get()));
        }
        updateControls();
    });

    m_folderButton = new WideButton(tr("Papka…"), 100, content);
    m_folderButton->setObjectName(QStringLiteral("folderButton"));
    m_folderButton->setAccessibleName(tr("Transformers fayllari papkasini tanlash"));
    connect(m_folderButton, &QPushButton::clicked, this, &ModelImportDialog::chooseFolder);
    auto* source = new QHBoxLayout;
    source->addWidget(m_sourceEdit, 1);
    source->addWidget(m_folderButton);
    layout->addLayout(source);

    auto* typeLabel
        = UiLayout::label(tr("Turi:"), content, QStringLiteral("typeLabel"), systemFont(UiLayout::kSmallSize));
    m_typePopup = new QComboBox(content);
    m_typePopup->setObjectName(QStringLiteral("typePopup"));
    m_typePopup->setAccessibleName(tr("Og'irliklar turi"));
    for (const auto& row : kTypes)
        m_typePopup->addItem(tr(row.text));
    typeLabel->setBuddy(m_typePopup);
    auto* type = new QHBoxLayout;
    type->addWidget(typeLabel);
    type->addWidget(m_typePopup);
    type->addStretch(1);
    layout->addLayout(type);

    m_resultLabel
        = UiLayout::label(QString(), content, QStringLiteral("resultLabel"), systemFont(UiLayout::kSmallSize));
    m_resultLabel->setWordWrap(true);
    m_resultLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_resultLabel);

    m_bar = new ModelProgressBar(content);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setAccessibleName(tr("Qo'shish jarayoni"));
    layout->addWidget(m_bar);

    m_stageLabel = UiLayout::note(QString(), content, QStringLiteral("stageLabel"));
    layout->addWidget(m_stageLabel);
    layout->addStretch(1);

    m_checkButton = new WideButton(tr("Tekshirish"), kButtonWidth, content);
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    m_checkButton->setAccessibleName(tr("Repozitoriyni tekshirish"));
    connect(m_checkButton, &QPushButton::clicked, this, &ModelImportDialog::check);

    m_addButton = new WideButton(tr("Qo'shish"), kButtonWidth, content);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setAccessibleName(tr("Modelni qo'shish"));
    connect(m_addButton, &QPushButton::clicked, this, &ModelImportDialog::add);

    m_useButton = new WideButton(tr("Ishlatish"), kButtonWidth, content);
    m_useButton->setObjectName(QStringLiteral("useButton"));
    m_useButton->setAccessibleName(tr("Qo'shilgan modelni ishlatish"));
    connect(m_useButton, &QPushButton::clicked, this, &ModelImportDialog::use);

    m_closeButton = new WideButton(tr("Yopish"), kButtonWidth, content);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_closeButton, &QPushButton::clicked, this, &ModelImportDialog::cancelOrClose);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : { m_checkButton, m_addButton, m_useButton })
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);

    connect(new QShortcut(QKeySequence(Qt::Key_Escape), content), &QShortcut::activated, this,
        &ModelImportDialog::cancelOrClose);
    for (const int key : { Qt::Key_Return, Qt::Key_Enter })
        connect(new QShortcut(QKeySequence(key), content), &QShortcut::activated, this, &ModelImportDialog::confirm);

    m_bar->hide();
    m_stageLabel->hide();
    UiLayout::fitToLayout(content, QSize(W, H));
}

std::variant<std::variant<HubRepositoryId, std::filesystem::path>, QString> ModelImportDialog::source() const
{
    const QString text = m_sourceEdit->text().trimmed();
    if (text.isEmpty())
        return tr("Repozitoriy nomini yozing yoki papkani tanlang.");
    if (text.startsWith(QLatin1Char('/')))
        return std::filesystem::path(text.toStdString());
    if (const auto repository = HubRepositoryId::parse(text.toStdString()))
        return *repository;
    return QString::fromStdString(HubTexts::badRepositoryId(text.toStdString()));
}

ModelWeightType ModelImportDialog::weightType() const
{
    const int index = std::max(m_typePopup->currentIndex(), 0);
    return kTypes[static_cast<std::size_t>(index)].type;
}

void ModelImportDialog::chooseFolder()
{
    const auto folder = m_hooks.chooseFolder(m_window.get());
    if (!folder)
        return;
    m_sourceEdit->setText(QString::fromStdString(folder->string()));
    check();
}

void ModelImportDialog::check()
{
    if (m_probing || m_importing)
        return;
    auto chosen = source();
    if (const auto* message = std::get_if<QString>(&chosen)) {
        setResult(*message, UiLayout::kErrorRed);
        return;
    }
    m_made.reset();
    m_found = false;
    m_probing = true;
    setResult(checkingText(), secondaryColor(m_window.get()));
    updateControls();
    const QPointer<ModelImportDialog> self(this);
    m_probe.start(std::get<0>(chosen), [self](ImportProbe::Outcome outcome) {
        if (self)
            self->probed(std::move(outcome));
    });
}

void ModelImportDialog::probed(ImportProbe::Outcome outcome)
{
    m_probing = false;
    m_found = std::holds_alternative<ImportProbe::Found>(outcome);
    if (const auto* failure = std::get_if<std::string>(&outcome))
        setResult(QString::fromStdString(*failure), UiLayout::kErrorRed);
    else
        setResult(foundText(std::get<ImportProbe::Found>(outcome)), UiLayout::textColor(m_window.get()));
    updateControls();
}

void ModelImportDialog::add()
{
    if (m_probing || m_importing)
        return;
    auto chosen = source();
    if (const auto* message = std::get_if<QString>(&chosen)) {
        setResult(*message, UiLayout::kErrorRed);
        return;
    }
    // What a check found stays in view while the import runs; an earlier failure goes.
    if (!m_found)
        setResult(QString(), secondaryColor(m_window.get()));
    m_found = false;
    ImportRequest request;
    request.source = std::get<0>(std::move(chosen));
    request.weightType = weightType();
    m_made.reset();
    // The last import has ended or was cancelled.
    m_import.reset();
    m_import = m_hooks.make(std::move(request));
    m_importing = true;
    TovraLog::write("model: qo'shilmoqda — " + m_import->modelId());
    const QPointer<ModelImportDialog> self(this);
    m_import->setOnProgress([self](ModelImport::Stage stage, std::int64_t done, std::int64_t total) {
        if (self)
            self->progress(stage, done, total);
    });
    m_import->setOnWaiting([self] {
        if (!self)
            return;
        self->m_bar->setFraction(self->m_bar->fraction());
        self->m_stageLabel->setText(tr("Internet aloqasi kutilmoqda…"));
    });
    m_import->setOnFinish([self](const std::optional<std::string>& failure) {
        if (self)
            self->finished(failure);
    });
    m_bar->show();
    m_bar->setBusy(true);
    m_stageLabel->show();
    m_stageLabel->setText(tr("Ulanmoqda…"));
    updateControls();
    m_import->start();
}

void ModelImportDialog::progress(ModelImport::Stage stage, std::int64_t done, std::int64_t total)
{
    if (stage == ModelImport::Stage::trial)
        m_bar->setBusy(true);
    else
        m_bar->setFraction(total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0);
    m_stageLabel->setText(ModelWindowTexts::stageLine(stage, done, total));
}

void ModelImportDialog::finished(const std::optional<std::string>& failure)
{
    // The import stays until the next one: this call comes from inside it.
    m_importing = false;
    m_bar->hide();
    m_bar->setBusy(false);
    m_stageLabel->hide();
    if (failure) {
        setResult(QString::fromStdString(*failure), UiLayout::kErrorRed);
    } else {
        m_made = m_import->modelId();
        //: %1 is the new model's name.
        setResult(
            tr("Tayyor: “%1” modeli o'rnatildi. Uni hozir ishlatish mumkin.").arg(QString::fromStdString(*m_made)),
            UiLayout::textColor(m_window.get()));
    }
    updateControls();
}

void ModelImportDialog::cancelOrClose()
{
    if (m_probing) {
        m_probe.cancel();
        m_probing = false;
        setResult(QString(), secondaryColor(m_window.get()));
        updateControls();
        return;
    }
    if (m_importing) {
        m_import->cancel();
        m_import.reset();
        m_importing = false;
        m_bar->hide();
        m_bar->setBusy(false);
        m_stageLabel->hide();
        setResult(tr("Bekor qilindi."), secondaryColor(m_window.get()));
        updateControls();
        return;
    }
    close(std::nullopt);
}

void ModelImportDialog::use()
{
    if (!m_made)
        return;
    ModelStore::choose(*m_made);
    TovraLog::write("model: tanlandi — " + *m_made);
    close(m_made);
}

void ModelImportDialog::confirm()
{
    if (m_made)
        use();
    else if (m_probing || m_importing)
        return;
    else if (m_found)
        add();
    else
        check();
}

void ModelImportDialog::close(std::optional<std::string> chosenId)
{
    m_window->hide();
    m_made.reset();
    m_found = false;
    if (m_onClosed)
        m_onClosed(chosenId);
}

bool ModelImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close) {
        // The window's own close button: stop what runs, then close as the button does.
        m_probe.cancel();
        m_probing = false;
        if (m_importing) {
            m_import->cancel();
            m_import.reset();
            m_importing = false;
        }
        event->ignore();
        close(std::nullopt);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ModelImportDialog::setResult(const QString& text, const QColor& color)
{
    UiLayout::setTextColor(m_resultLabel, color);
    m_resultLabel->setText(text);
    m_resultLabel->setToolTip(text);
}

void ModelImportDialog::updateControls()
{
    const bool busy = m_probing || m_importing;
    const bool named = !m_sourceEdit->text().trimmed().isEmpty();
    m_sourceEdit->setEnabled(!busy);
    m_folderButton->setEnabled(!busy);
    m_typePopup->setEnabled(!busy);
    m_checkButton->setVisible(!m_made);
    m_addButton->setVisible(!m_made);
    m_checkButton->setEnabled(!busy && named);
    m_addButton->setEnabled(!busy && named);
    m_useButton->setVisible(m_made.has_value());
    m_useButton->setDefault(m_made.has_value());
    m_closeButton->setText(busy ? tr("Bekor qilish") : tr("Yopish"));
}

} // namespace talqo
