#include "i18n/languagestrings.h"

#include "common/programdirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace Lumavane {

const std::array<LanguageEntry, LanguageEntryCount> LanguageTable = { {
    { u"BUTTONS", u"btn1", u"Ок", 0 },
    { u"BUTTONS", u"btn2", u"Отмена", 1 },
    { u"BUTTONS", u"btn3", u"Новое Событие", 2 },
    { u"BUTTONS", u"btn4", u"Удалить", 3 },
    { u"BUTTONS", u"btn5", u"Изменить", 4 },
    { u"BUTTONS", u"btn6", u"Скопировать код формата цвета", 5 },
    { u"BUTTONS", u"btn7", u"События плагина", 6 },
    { u"BUTTONS", u"btn8", u"События игрока", 7 },
    { u"BUTTONS", u"btn9", u"События инвентаря", 8 },
    { u"BUTTONS", u"btn10", u"События сервера", 9 },
    { u"BUTTONS", u"btn11", u"События энтити", 10 },
    { u"BUTTONS", u"btn12", u"События блока", 11 },
    { u"BUTTONS", u"btn13", u"Дублировать", 36 },
    { u"BUTTONS", u"btn14", u"Сохранить", 79 },
    { u"BUTTONS", u"btn15", u"Не сохранять", 80 },
    { u"BUTTONS", u"btn16", u"Переместить вверх", 83 },
    { u"BUTTONS", u"btn17", u"Переместить вниз", 84 },
    { u"RDOBTN", u"rdobtn1", u"Белый", 12 },
    { u"RDOBTN", u"rdobtn2", u"Чёрный", 13 },
    { u"RDOBTN", u"rdobtn3", u"Жёлтый", 14 },
    { u"RDOBTN", u"rdobtn4", u"Тёмно-синий", 15 },
    { u"RDOBTN", u"rdobtn5", u"Светло-фиолетовый", 16 },
    { u"RDOBTN", u"rdobtn6", u"Тёмно-зелёный", 17 },
    { u"RDOBTN", u"rdobtn7", u"Красный", 18 },
    { u"RDOBTN", u"rdobtn8", u"Тёмная морская волна", 19 },
    { u"RDOBTN", u"rdobtn9", u"Морская волна", 20 },
    { u"RDOBTN", u"rdobtn10", u"Тёмно-красный", 21 },
    { u"RDOBTN", u"rdobtn11", u"Зелёный", 22 },
    { u"RDOBTN", u"rdobtn12", u"Тёмно-фиолетовый", 23 },
    { u"RDOBTN", u"rdobtn13", u"Серый", 24 },
    { u"RDOBTN", u"rdobtn14", u"Синий", 25 },
    { u"RDOBTN", u"rdobtn15", u"Золотой", 26 },
    { u"RDOBTN", u"rdobtn16", u"Тёмно-серый", 27 },
    { u"RDOBTN", u"rdobtn17", u"Обычный", 28 },
    { u"RDOBTN", u"rdobtn18", u"Полужирный", 29 },
    { u"RDOBTN", u"rdobtn19", u"Курсив", 30 },
    { u"TTL", u"ttl1", u"Формат MCPE текста", 31 },
    { u"TTL", u"ttl2", u"Добавить новое событие", 32 },
    { u"TTL", u"ttl3", u"Изменить событие", 33 },
    { u"TTL", u"ttl4", u"Дублировать событие", 70 },
    { u"MENU", u"menu1", u"Файл", 34 },
    { u"MENU", u"menu2", u"Метадата", 35 },
    { u"MENU", u"menu3", u"Новый плагин", 37 },
    { u"MENU", u"menu4", u"Открыть", 38 },
    { u"MENU", u"menu5", u"Сохранить", 39 },
    { u"MENU", u"menu6", u"Сохранить как...", 40 },
    { u"MENU", u"menu7", u"Скомпилировать", 41 },
    { u"MENU", u"menu8", u"Формат MCPE текста", 42 },
    { u"MENU", u"menu9", u"ID MCPE эффектов", 43 },
    { u"MSG", u"msg1", u"Версия API не верная. По стандарту 5.0.0", 44 },
    { u"MSG", u"msg2", u"Значение \"Загрузка\" неверное. Может быть либо POSTWORLD , либо STARTUP",
        45 },
    { u"MSG", u"msg3", u"Поле \"{name}\", не может быть пустым.", 46 },
    { u"MSG", u"msg4", u"Значение в поле \"Главный Файл\" неверное.", 49 },
    { u"MSG", u"msg5", u"Открыть этот файл невозможно, так как это не проект плагина.", 50 },
    { u"MSG", u"msg6", u"Событие уже существует.", 57 },
    { u"MSG", u"msg7", u"Для смены языка закройте все суб-окна.", 66 },
    { u"MSG", u"msg8",
        u"Произошла ошибка с сетью. Проверьте подключение к сети, либо повторите попытку позже.",
        69 },
    { u"MSG", u"msg9",
        u"Для запуска программы необходим файл \"{name}\". Пожалуйста, переустановите программу с "
        u"надежного источника.",
        71 },
    { u"MSG", u"msg10", u"Сохранить изменения в проекте \"{name}\"?", 78 },
    { u"MSG", u"msg11", u"Проект не сохранён, файл не изменён. Причина: {reason}", 81 },
    { u"MSG", u"msg13", u"Сначала выберите событие в списке слева, затем перетащите действие сюда.",
        85 },
    { u"MSG", u"msg14", u"Плагин скомпилирован: \"{name}\".", 86 },
    { u"MSG", u"msg15", u"Код \"{name}\" скопирован в буфер обмена.", 87 },
    { u"MSG", u"msg16",
        u"Сообщение игроку и кик работают только в событиях игрока: у событий плагина нет игрока.",
        99 },
    { u"MSG", u"msg17",
        u"Папка не принимает новых файлов, поэтому файл можно записать только на место старого, "
        u"и это не удалось. В другую папку проект можно сохранить командой \"Сохранить как...\".",
        82 },
    { u"MSG", u"msg18", u"У команды нет имени: введите его без /.", 108 },
    { u"MSG", u"msg19",
        u"Имя команды \"{name}\" не подходит для PocketMine: в нём не может быть пробелов, "
        u"управляющих символов, заглавных латинских букв и знаков : ; \" \\, оно не может "
        u"начинаться с / и не может быть целым числом.",
        109 },
    { u"MSG", u"msg20", u"Команда /{name} уже есть у сервера PocketMine: выберите другое имя.",
        110 },
    { u"MSG", u"msg21", u"Команда /{name} в плагине уже есть.", 111 },
    { u"MSG", u"msg22",
        u"Интервал \"{seconds}\" не подходит: нужно целое число секунд от 1 до {limit}.", 112 },
    { u"CNFG", u"cnfg1", u"Имя Плагина", 51 },
    { u"CNFG", u"cnfg2", u"Главный Файл", 52 },
    { u"CNFG", u"cnfg3", u"Версия Плагина", 53 },
    { u"CNFG", u"cnfg4", u"Автор Плагина", 54 },
    { u"CNFG", u"cnfg5", u"Загрузка", 55 },
    { u"CNFG", u"cnfg6", u"Сайт", 56 },
    { u"EVNT", u"evnt1", u"При Включении Плагина", 58 },
    { u"EVNT", u"evnt2", u"При Загрузке Плагина", 59 },
    { u"EVNT", u"evnt3", u"При Выключении Плагина", 60 },
    { u"EVNT", u"evnt4", u"При Входе Игрока", 88 },
    { u"EVNT", u"evnt5", u"При Выходе Игрока", 89 },
    { u"EVNT", u"evnt6", u"При Сообщении Игрока в Чат", 90 },
    { u"EVNT", u"evnt7", u"При Смерти Игрока", 91 },
    { u"EVNT", u"evnt8", u"При Возрождении Игрока", 92 },
    { u"EVNT", u"evnt9", u"При Использовании Команды", 104 },
    { u"EVNT", u"evnt10", u"Каждые N Секунд", 105 },
    { u"OTHR", u"othr1", u"Новый плагин", 61 },
    { u"OTHR", u"othr2", u"Исходник плагина", 62 },
    { u"OTHR", u"othr3", u"Плагин", 63 },
    { u"OTHR", u"othr4", u"Каждые {seconds} с", 106 },
    { u"RSRS", u"rsrs1", u"Настройки плагина", 64 },
    { u"RSRS", u"rsrs2", u"скрипты", 65 },
    { u"PGS", u"pgs1", u"Сообщения", 67 },
    { u"PGS", u"pgs2", u"Игроки", 68 },
    { u"FNCT", u"fnct1", u"Вывести сообщение в консоль", 47 },
    { u"FNCT", u"fnct2", u"Отправить сообщение игроку", 93 },
    { u"FNCT", u"fnct3", u"Отправить сообщение всем", 94 },
    { u"FNCT", u"fnct4", u"Кикнуть игрока", 95 },
    { u"FNCT", u"fnct5", u"Выполнить команду сервера", 96 },
    { u"FNCT", u"fnct6", u"Ответить использовавшему команду", 107 },
    { u"VLS", u"vls1", u"Сообщение", 48 },
    { u"VLS", u"vls2", u"Причина", 97 },
    { u"VLS", u"vls3", u"Команда", 98 },
    { u"CHCK", u"chck1",
        u"Имя плагина \"{name}\" не подходит для PocketMine: допустимы только латинские буквы, "
        u"цифры, пробел и знаки _ . -, а слова pocketmine, minecraft и mojang в имени запрещены.",
        72 },
    { u"CHCK", u"chck2",
        u"Главный класс \"{main}\" не годится как имя класса PHP: {parts}. Каждая часть между "
        u"обратными слешами должна начинаться с латинской буквы или _, состоять из латинских букв, "
        u"цифр и _ и не быть словом, зарезервированным в PHP (например, class, list, int, mixed).",
        73 },
    { u"CHCK", u"chck3",
        u"Главный класс \"{main}\" не может находиться в пространстве имён pocketmine: такие "
        u"плагины PocketMine не загружает.",
        74 },
    { u"CHCK", u"chck4",
        u"Версия API \"{api}\" не подходит для PocketMine: нужны три числа через точку, например "
        u"5.0.0.",
        75 },
    { u"CHCK", u"chck5", u"Событие \"{id}\" программе неизвестно и в плагин не входит.", 76 },
    { u"CHCK", u"chck6", u"API {version}: загружается только на серверах PocketMine {major}.x",
        77 },
    { u"CHCK", u"chck7",
        u"События игрока и действия с игроком требуют API 4.0.0 или новее (PocketMine 4 и 5), а у "
        u"плагина API {api}.",
        100 },
    { u"CHCK", u"chck8",
        u"Имя плагина занимает {length} байт, а можно не больше {limit}: сервер создаёт по имени "
        u"папку данных плагина, а имя папки не может быть длиннее {limit} байт.",
        101 },
    { u"CHCK", u"chck9",
        u"Слишком длинные части главного класса: {parts}. Каждая часть пространства имён "
        u"становится папкой, класс — файлом с окончанием .php, а имя папки или файла не может быть "
        u"длиннее {limit} байт: у части пространства имён — не больше {limit} байт, у класса — не "
        u"больше {classLimit}.",
        102 },
    { u"CHCK", u"chck10",
        u"Путь файла главного класса в плагине (src/, папки пространства имён и файл класса) "
        u"занимает {length} байт, а можно не больше {limit}: это три четверти системного предела "
        u"пути в {pathLimit} байт, остальное нужно папке, в которой идёт сборка, и папке плагинов "
        u"сервера.",
        103 },
    { u"CHCK", u"chck11",
        u"Команды плагина и повторяющиеся события требуют API 4.0.0 или новее (PocketMine 4 и 5), "
        u"а у плагина API {api}.",
        113 },
    { u"CHCK", u"chck12",
        u"У команды /{name} указано, кто может её использовать: \"{users}\", а можно только "
        u"everyone (все) или operators (операторы).",
        114 },
    { u"CHCK", u"chck13",
        u"Действие \"{action}\" не может быть в событии \"{event}\": у повторяющегося события "
        u"нет игрока, а ответить можно только тому, кто использовал команду.",
        115 },
} };

std::array<QString, LanguageSlotCount> LanguageStrings;
std::unique_ptr<IniFile> LanguageFile;

namespace {
const LanguageEntry *entryOf(QStringView key)
{
    static const QHash<QStringView, const LanguageEntry *> byKey = [] {
        QHash<QStringView, const LanguageEntry *> entries;
        for (const LanguageEntry &entry : LanguageTable)
            entries.insert(entry.key, &entry);
        return entries;
    }();
    return byKey.value(key);
}
} // namespace

QString languageString(QStringView key)
{
    const LanguageEntry *entry = entryOf(key);
    return entry ? LanguageStrings[entry->index] : QString();
}

QString defaultLanguageString(QStringView key)
{
    const LanguageEntry *entry = entryOf(key);
    return entry ? entry->defaultText.toString() : QString();
}

void GetStringFromLanguage(const QString &par1, const QString &par2, const QString &str, int index)
{
    if (!LanguageFile)
        LanguageFile = std::make_unique<IniFile>();
    const QString value = LanguageFile->readString(par1, par2, str);
    if (index >= 0 && index < LanguageSlotCount)
        LanguageStrings[index] = value;
    LanguageFile->writeString(par1, par2, value);
}

namespace {

struct Translation
{
    Language language;
    const IniFile *file;
};

// The built-in translations, parsed once: start-up asks twice.
const IniFile &builtInTranslation(Language language)
{
    static const std::array<IniFile, Languages.size()> files = [] {
        std::array<IniFile, Languages.size()> parsed;
        for (const Language each : Languages)
            parsed[std::size_t(each)].parse(builtInLanguageFile(each));
        return parsed;
    }();
    return files[std::size_t(language)];
}

// The built-in translation in which the most of texts (by slot; an empty
// one counts for none) read word for word as they do, and at least minimum
// of them.
std::optional<Translation> closest(const std::array<QString, LanguageSlotCount> &texts, int minimum)
{
    std::optional<Translation> best;
    int bestShared = minimum - 1;
    for (const Language language : Languages) {
        const IniFile &file = builtInTranslation(language);
        const int shared = int(std::count_if(
            LanguageTable.begin(), LanguageTable.end(), [&](const LanguageEntry &entry) {
                const QString &text = texts[entry.index];
                return !text.isEmpty()
                    && file.readString(entry.section.toString(), entry.key.toString(), QString())
                    == text;
            }));
        if (shared > bestShared) {
            bestShared = shared;
            best = Translation { language, &file };
        }
    }
    return best;
}

// The built-in translation that file is an earlier copy of: it shares at
// least half of the strings with it. A file of the user's own texts has none.
const IniFile *translationOf(const IniFile &file)
{
    std::array<QString, LanguageSlotCount> texts;
    for (const LanguageEntry &entry : LanguageTable)
        texts[entry.index] = file.readString(entry.section.toString(), entry.key.toString(), {});
    const std::optional<Translation> translation = closest(texts, int(LanguageTable.size()) / 2);
    return translation ? translation->file : nullptr;
}

} // namespace

std::optional<Language> closestTranslation(
    const std::array<QString, LanguageSlotCount> &texts, int minimum)
{
    const std::optional<Translation> translation = closest(texts, minimum);
    return translation ? std::optional(translation->language) : std::nullopt;
}

void GetStringsLanguage()
{
    if (!LanguageFile)
        LanguageFile = std::make_unique<IniFile>();
    // A file of an earlier version lacks the strings added since: they come
    // in the file's own language where the program has that translation.
    const IniFile *translation = translationOf(*LanguageFile);
    for (const LanguageEntry &entry : LanguageTable) {
        const QString section = entry.section.toString();
        const QString key = entry.key.toString();
        const QString fallback = translation
            ? translation->readString(section, key, entry.defaultText.toString())
            : entry.defaultText.toString();
        GetStringFromLanguage(section, key, fallback, entry.index);
    }
}

QString languageFilePath(const QString &programDirectory)
{
    return QDir(writableDirectory(programDirectory)).filePath(u"Language.ini"_s);
}

bool loadLanguageFile(const QString &programDirectory, QString *error)
{
    const QString path = languageFilePath(programDirectory);
    const QString beside = QDir(programDirectory).filePath(u"Language.ini"_s);
    // The file beside a program folder that the user cannot write is the
    // starting point until the user has a file of their own.
    const bool fromBeside = !QFileInfo::exists(path) && QFileInfo::exists(beside);
    auto file = std::make_unique<IniFile>();
    QString readError;
    const bool read = file->open(fromBeside ? beside : path, &readError);
    file->setPath(path);
    LanguageFile = std::move(file);
    GetStringsLanguage();
    if (!read) {
        // Writing back now would replace the user's file, which we never saw, by defaults.
        if (error)
            *error = readError;
        return false;
    }
    return LanguageFile->UpdateFile(error);
}

bool isLanguageFile(const QByteArray &bytes)
{
    IniFile file;
    file.parse(bytes);
    return std::any_of(LanguageTable.begin(), LanguageTable.end(), [&file](const LanguageEntry &e) {
        return file.contains(e.section.toString(), e.key.toString());
    });
}

QString setTextIntoVarInString(const QString &stro, const QString &variable, const QString &value)
{
    const QString placeholder = u'{' + variable + u'}';
    const qsizetype length = placeholder.size();
    // Only placeholders holding a character of stro are replaced: each pass uses one up, so the
    // loop ends even for values like "{name}" or "}}{name{name" that would rebuild placeholders.
    // The text is built from the left in one pass: what is built holds no such placeholder, so
    // the leftmost one is always found at its end, and its value is read next as it would be
    // after a fresh search from the start.
    QString text;
    text.reserve(stro.size());
    // fromStro[i]: how many of the first i characters of text come from stro.
    std::vector<qsizetype> fromStro { 0 };
    std::vector<QStringView> unread { stro }; // stro, then the values inserted into it
    qsizetype unreadLength = stro.size();
    while (!unread.empty()) {
        QStringView &next = unread.back();
        if (next.isEmpty()) {
            unread.pop_back();
            continue;
        }
        text.append(next.front());
        next = next.sliced(1);
        --unreadLength;
        fromStro.push_back(fromStro.back() + (unread.size() == 1 ? 1 : 0));
        const qsizetype size = text.size();
        if (size >= length && fromStro[size] > fromStro[size - length]
            && QStringView(text).sliced(size - length) == placeholder) {
            // The length the text ends with when no other placeholder is replaced.
            const qsizetype replaced = size - length + value.size() + unreadLength;
            if (value.size() > length && replaced > SubstitutionMaxLength)
                continue;
            text.truncate(size - length);
            fromStro.resize(size - length + 1);
            unread.push_back(value);
            unreadLength += value.size();
        }
    }
    return text;
}

} // namespace Lumavane
