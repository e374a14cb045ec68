// Writes the built-in translations' strings by slot as C++ data, read with
// the language file's own parser: lumavane-builtintexts OUT FOLDER, the
// folder of the language files.

#include "common/savefile.h"
#include "i18n/inifile.h"
#include "i18n/languages.h"
#include "i18n/languagetable.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Lumavane;

int main(int argc, char **argv)
{
    const QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: lumavane-builtintexts OUT FOLDER\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    // One array of every text and, by language and slot, where each lies in
    // it: offsets rather than pointers, so the program relocates nothing.
    QByteArray characters;
    QByteArray spans;
    int offset = 0;
    for (const LanguageNames &names : LanguageNameTable) {
        QString error;
        const std::optional<QByteArray> bytes
            = readFile(folder.filePath(names.file.toString()), &error);
        if (!bytes) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        IniFile file;
        file.parse(*bytes);
        std::array<QString, LanguageSlotCount> texts;
        std::array<bool, LanguageSlotCount> held {};
        for (const LanguageEntry &entry : LanguageTable) {
            const QString section = entry.section.toString();
            const QString key = entry.key.toString();
            held[entry.index] = file.contains(section, key);
            texts[entry.index] = file.readString(section, key, {});
        }
        spans += "    {\n";
        for (int slot = 0; slot < LanguageSlotCount; ++slot) {
            const int size = held[slot] ? int(texts[slot].size()) : -1;
            spans += "        { " + QByteArray::number(offset) + ", " + QByteArray::number(size)
                + " },\n";
            for (const QChar c : texts[slot])
                characters += "    0x" + QByteArray::number(c.unicode(), 16) + ",\n";
            offset += int(texts[slot].size());
        }
        spans += "    },\n";
    }
    const QByteArray source = "// Made by lumavane-builtintexts from the built-in language files.\n"
                              "#include \"i18n/builtintexts.h\"\n"
                              "\n"
                              "#include \"i18n/languagetable.h\"\n"
                              "\n"
                              "#include <array>\n"
                              "\n"
                              "namespace Lumavane {\n"
                              "\n"
                              "namespace {\n"
                              "\n"
                              "struct Span\n"
                              "{\n"
                              "    int offset;\n"
                              "    int size;\n"
                              "};\n"
                              "\n"
                              "constexpr char16_t Characters[] = {\n"
        + characters
        + "    0,\n"
          "};\n"
          "\n"
          "constexpr Span Spans[][LanguageSlotCount] = {\n"
        + spans
        + "};\n"
          "static_assert(std::size(Spans) == Languages.size());\n"
          "\n"
          "} // namespace\n"
          "\n"
          "QStringView builtInText(Language language, int slot)\n"
          "{\n"
          "    const Span span = Spans[std::size_t(language)][slot];\n"
          "    return span.size < 0 ? QStringView() : QStringView(Characters + span.offset, "
          "span.size);\n"
          "}\n"
          "\n"
          "} // namespace Lumavane\n";
    QString error;
    if (!saveToFile(arguments.first(), source, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
