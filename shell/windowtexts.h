#pragma once

// The words of the windows themselves: titles, captions, tooltips, the help
// and about screens, and what a screen reader is told of the controls. Like
// the world's words they go through shown(), so they follow the language.

#include <engine/text.h>

namespace ui {

inline constexpr Text title{"window", "Гракс"};
// Both windows carry the game's title; a screen reader tells them apart by
// these names, whole phrases with no dash or colon for it to name aloud.
inline constexpr Text gameWindow{"window", "Игра Гракса"};
inline constexpr Text menuWindow{"window", "Главное меню Гракса"};

namespace menu {
inline constexpr Text picture{"menu", "заставка"};
inline constexpr Text heading{"menu", "ГРАКС"};
inline constexpr Text credits{"menu", "© 2026 Гракс · текстовое приключение"};
// Read without the dot, which a screen reader would name.
inline constexpr Text creditsSpoken{"menu", "© 2026 Гракс, текстовое приключение"};
inline constexpr Text newGame{"button", "новая игра"};
inline constexpr Text help{"button", "помощь"};
inline constexpr Text about{"button", "об игре"};
inline constexpr Text exit{"button", "выход"};
inline constexpr Text backHint{"menu", "Esc —\nк игре"};
inline constexpr Text backTip{"menu", "Escape — вернуться к начатой игре"};
// What a screen reader says of the hint, a whole sentence without its
// closing full stop.
inline constexpr Text backSpoken{"menu", "Вернуться к игре можно клавишей Escape"};
// The language switch: named by the language in use, in that language, and
// described by what a press does; a press says the new name.
inline constexpr Text language{"menu", "русский язык"};
inline constexpr Text languageTip{"menu", "переключить игру на английский"};
} // namespace menu

namespace game {
// Tooltips (the first two spelt as the original has them) and the names a
// screen reader says.
inline constexpr Text pictureTip{"game", "картинтка"};
inline constexpr Text picture{"game", "картинка"};
inline constexpr Text mutantTip{"game", "мутнат"};
inline constexpr Text mutant{"game", "мутант"};
inline constexpr Text general{"game", "генерал Уолтер Крейн"};
inline constexpr Text pirate{"game", "пиратский корабль"};
inline constexpr Text victoryTip{"game", "такая победа..."};
inline constexpr Text victory{"game", "победа"};
inline constexpr Text defeat{"game", "поражение"};
inline constexpr Text pirateBar{"game", "исправность корабля пирата"};
inline constexpr Text objectList{"game", "объект"};
inline constexpr Text actionList{"game", "действие"};
inline constexpr Text execute{"button", "выполнить"};
inline constexpr Text save{"button", "сохранить"};
inline constexpr Text load{"button", "загрузить"};
inline constexpr Text menu{"button", "меню"};
inline constexpr Text gems[6] = {
    {"game", "Жизнь. Даёт необходимую энергию для всего организма."},
    {"game", "Сила. Даёт огромную энергию для мышц."},
    {"game", "Связь. Позволяет общаться на огромном расстоянии с другими воинами."},
    {"game", "Здоровье. Обеспечивает быструю регенрацию."},
    {"game", "Ум. Содержит в себе информацию об использовании техники его планеты."},
    {"game", "Мозг. Контролирует экстрасенсорные способности."},
};
inline constexpr Text wounds{"game", "ранения"};
inline constexpr Text place{"game", "место"};
inline constexpr Text rank{"game", "рейтинг"};
inline constexpr Text log{"game", "сообщения"};
inline constexpr Text logDescription{"game", "ответы на команды, новые сверху"};
} // namespace game

namespace help {
inline constexpr Text title{"button", "помощь"};
inline constexpr Text screenHeading{"help", "форма"};
inline constexpr Text picture{"help", "Картинка нужна не столько для облегчения, сколько для декоративности."};
inline constexpr Text gauges{"help", "Индикатор здоровья показывает здоровье Гракса, а индикатор рядом - силу."};
inline constexpr Text savingHeading{"help", "сохранение и загрузка"};
inline constexpr Text savePlaces{"help",
    "Сохранение возможно только в трёх местах, тогда кнопка сохранения будет работать как остальные."};
inline constexpr Text oneSlot{"help", "Сохранятся можно только в один слот."};
inline constexpr Text loadRules{"help",
    "Даже если что-то невыполнено, при загрузке будет установлено как выполненое. Также, все "
    "ранения будут утеряны и после битвы с генералом здоровье будет равным 10."};
inline constexpr Text loadClears{"help", "При загрузке игры весь текст из текстового поля удаляется."};
inline constexpr Text oneGo{"help", "Лучше и интереснее проходить игру за один раз."};
} // namespace help

namespace about {
inline constexpr Text title{"button", "об игре"};
inline constexpr Text storyHeading{"about", "сюжет и код"};
inline constexpr Text authors{"about", "авторы игры «Гракс»"};
inline constexpr Text picturesHeading{"about", "картинки"};
inline constexpr Text drawn{"about", "нарисованы для этой игры"};
inline constexpr Text thanks{"about", "Спасибо, что играете!"};
} // namespace about

// The help and about windows' button: its face and tooltip say "выход", but
// it closes only the window, and a screen reader hears that name alone. The
// tooltip has its own context, apart from the menu's «выход», which leaves
// the game.
inline constexpr Text closeTip{"close button", "выход"};
inline constexpr Text close{"button", "закрыть"};
// The browser page's close button still carries it as its description.
inline constexpr Text closeDescription{"button", "закрыть окно"};

} // namespace ui
