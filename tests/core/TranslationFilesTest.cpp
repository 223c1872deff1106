#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <set>

namespace {

// Every translation shipped in translations/ is finished and keeps the
// source's placeholders, so no user meets an Uzbek text in another language
// or a "%1" where a value belongs.
struct Entry {
    QString context;
    QString source;
    QStringList translations;
    bool unfinished = false;
    bool vanished = false;
};

std::vector<Entry> entriesOf(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    std::vector<Entry> entries;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            Entry entry;
            entry.context = context;
            while (!(xml.isEndElement() && xml.name() == u"message") && !xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == u"source") {
                    entry.source = xml.readElementText();
                } else if (xml.name() == u"translation") {
                    const QString type = xml.attributes().value(QStringLiteral("type")).toString();
                    entry.unfinished = type == u"unfinished";
                    entry.vanished = type == u"vanished" || type == u"obsolete";
                    QString text;
                    bool numerus = false;
                    while (!(xml.isEndElement() && xml.name() == u"translation") && !xml.atEnd()) {
                        xml.readNext();
                        if (xml.isCharacters())
                            text += xml.text();
                        if (xml.isStartElement() && xml.name() == u"numerusform") {
                            numerus = true;
                            entry.translations << xml.readElementText();
                        }
                    }
                    if (!numerus)
                        entry.translations << text;
                }
            }
            entries.push_back(entry);
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    return entries;
}

std::multiset<QString> placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%(\\d+|n)"));
    std::multiset<QString> found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found.insert(match.captured(0));
    return found;
}

TEST(TranslationFilesTest, EveryEntryIsFinishedAndKeepsItsPlaceholders)
{
    const QDir folder(QStringLiteral(TALQO_TRANSLATIONS_DIR));
    const QStringList files = folder.entryList({ QStringLiteral("talqo_*.ts") }, QDir::Files);
    for (const char* expected : { "talqo_uz_Cyrl.ts", "talqo_ru.ts", "talqo_en.ts" })
        EXPECT_TRUE(files.contains(QString::fromLatin1(expected))) << expected;
    for (const QString& name : files) {
        QString error;
        const std::vector<Entry> entries = entriesOf(folder.filePath(name), error);
        ASSERT_TRUE(error.isEmpty()) << name.toStdString() << ": " << error.toStdString();
        EXPECT_FALSE(entries.empty()) << name.toStdString();
        for (const Entry& entry : entries) {
            const std::string where = name.toStdString() + " " + entry.context.toStdString() + ": \""
                + entry.source.left(60).toStdString() + "\"";
            EXPECT_FALSE(entry.unfinished) << where << " is unfinished";
            EXPECT_FALSE(entry.vanished) << where << " is no longer in the code";
            ASSERT_FALSE(entry.translations.isEmpty()) << where;
            for (const QString& translation : entry.translations) {
                EXPECT_FALSE(translation.trimmed().isEmpty()) << where << " has an empty translation";
                EXPECT_EQ(placeholders(translation), placeholders(entry.source))
                    << where << " → \"" << translation.toStdString() << "\"";
            }
        }
    }
}

} // namespace
