/*
 * Supplies the words painted into the game's text pictures, with six languages side by side, and
 * works out the folder each language's picture belongs in. A language is known by its position in
 * one short code list, and the same position picks the column in each row of the table, so the two
 * orders have to change together. A lookup first turns the language code into that position, then
 * searches the rows for the picture's path. The path helper needs only the code list, whose first
 * entry counts as the default language. Both lists are built on first use and are constant
 * afterwards, so callers share them by reference.
 */
#include "Strings.h"

namespace content {

// The position of a code here is the index into Words::text, so reordering this list without
// reordering every row of strings() would put, say, French words under the German code. A seventh
// code also needs kLanguages raised and a seventh text in every row, because wordsOf() indexes the
// array with a position from this list and makes no bounds check. The first entry has a second
// role: pictureIn() gives it the paths without a language folder, so moving "en" from the front
// would send the English pictures to lang/en/.
const std::vector<std::string>& languages() {
  // A function-local static is constructed on the first call, and since C++11 that construction is
  // thread-safe, so several threads may make the first call at once. It also avoids depending on
  // the order in which globals of different source files are initialised.
  static const std::vector<std::string> codes = {"en", "es", "fr", "de", "pt", "it"};
  // The reference stays valid until statics are destroyed at exit, so a caller may keep it instead
  // of copying the list.
  return codes;
}

// Wording for a child listening and a parent reading aloud: the child's
// "you" (tu, du) in Spanish, French, German and Italian, and Brazil's "você"
// forms in Portuguese. French puts a no-break space before ! ? and :.
const std::vector<Words>& strings() {
  // Each row is a path followed by its texts in the order of languages(). Adjacent string literals
  // join into one, which lets long texts run over several source lines, but it also means that a
  // forgotten comma between two languages still compiles: the two texts merge, the later ones move
  // one column to the left, and the last column becomes a null pointer, from which wordsOf()
  // cannot build a string. A seventh text, by contrast, is a compile error. The German "null" for
  // the digit 0 is an ordinary word, not an empty entry.
  static const std::vector<Words> table = {
      // Screen titles.
      {"images/ui/text_1.png",
       {"Pick your meat", "Elige tu carne", "Choisis ta viande", "Wähle dein Fleisch",
        "Escolha sua carne", "Scegli la tua carne"}},
      // The same screen in the meat-free kitchen.
      {"images/ui/text_1_meatfree.png",
       {"Pick your filling", "Elige tu relleno", "Choisis ta garniture", "Wähle deine Füllung",
        "Escolha o recheio", "Scegli il ripieno"}},
      {"images/ui/text_2.png",
       {"Choose your bread", "Elige tu pan", "Choisis ton pain", "Wähle dein Brot",
        "Escolha seu pão", "Scegli il tuo pane"}},
      {"images/ui/text_3.png",
       {"Cut the bread", "Corta el pan", "Coupe le pain", "Schneide das Brot", "Corte o pão",
        "Taglia il pane"}},
      {"images/ui/text_4.png",
       {"Enjoy your meal!", "¡Buen provecho!", "Bon appétit\u00a0!", "Guten Appetit!",
        "Bom apetite!", "Buon appetito!"}},
      {"images/fav/title.png",
       {"My favourites", "Mis favoritos", "Mes favoris", "Meine Lieblinge", "Meus favoritos",
        "I miei preferiti"}},
      // Dialog titles.
      {"images/dialog/text_0.png",
       {"Go home?", "¿Volver a casa?", "Rentrer à la maison\u00a0?", "Nach Hause?",
        "Voltar para casa?", "Tornare a casa?"}},
      {"images/dialog/text_1.png",
       {"Start over?", "¿Empezar de nuevo?", "Recommencer\u00a0?", "Neu anfangen?",
        "Começar de novo?", "Ricominciare?"}},
      {"images/dialog/text_2.png",
       {"Keep it here?", "¿Lo guardamos?", "On le garde\u00a0?", "Behalten?", "Guardar aqui?",
        "Lo teniamo?"}},
      {"images/dialog/text_3.png",
       {"Flip it over!", "¡Dale la vuelta!", "Retourne-la\u00a0!", "Umdrehen!", "Vire a carne!",
        "Girala!"}},
      // Dialog questions and notices.
      {"images/dialog/text_4.png",
       {"Leave this sandwich and go back home?", "¿Dejar este sándwich y volver a casa?",
        "Laisser ce sandwich et rentrer à la maison\u00a0?",
        "Dieses Sandwich lassen und nach Hause gehen?", "Deixar este sanduíche e voltar para casa?",
        "Lasciare questo panino e tornare a casa?"}},
      {"images/dialog/text_5.png",
       {"Take everything off and decorate again?", "¿Quitar todo y decorar otra vez?",
        "Tout enlever et décorer à nouveau\u00a0?", "Alles abnehmen und neu verzieren?",
        "Tirar tudo e decorar de novo?", "Togliere tutto e decorare di nuovo?"}},
      {"images/dialog/text_6.png",
       {"Keep this sandwich in your favourites?", "¿Guardar este sándwich en tus favoritos?",
        "Garder ce sandwich dans tes favoris\u00a0?",
        "Dieses Sandwich bei deinen Lieblingen behalten?",
        "Guardar este sanduíche nos seus favoritos?",
        "Tenere questo panino tra i tuoi preferiti?"}},
      {"images/dialog/text_7.png",
       {"Saved to your photos!", "¡Guardado en tus fotos!", "Enregistré dans tes photos\u00a0!",
        "In deinen Fotos gespeichert!", "Salvo nas suas fotos!", "Salvato nelle tue foto!"}},
      {"images/dialog/text_8.png",
       {"Now it is in your favourites!", "¡Ya está en tus favoritos!",
        "Il est dans tes favoris\u00a0!", "Jetzt ist es bei deinen Lieblingen!",
        "Agora está nos seus favoritos!", "Ora è tra i tuoi preferiti!"}},
      {"images/dialog/text_9.png",
       // Said of whatever is frying, so that it holds in the meat-free kitchen too.
       {"Tap the food in the pan or give the device a little shake to flip it!",
        "¡Toca la comida de la sartén o agita un poco el aparato para darle la vuelta!",
        "Touche ce qui cuit dans la poêle ou secoue un peu l'appareil pour le retourner\u00a0!",
        "Tippe auf das Essen in der Pfanne oder schüttle das Gerät ein wenig, um es umzudrehen!",
        "Toque na comida da frigideira ou balance um pouco o aparelho para virá-la!",
        "Tocca il cibo in padella o scuoti un po' il dispositivo per girarlo!"}},
      {"images/dialog/text_10.png",
       {"Sorry, the picture could not be saved.", "Lo siento, no se pudo guardar la imagen.",
        "Désolé, l'image n'a pas pu être enregistrée.",
        "Leider konnte das Bild nicht gespeichert werden.",
        "Desculpe, não foi possível salvar a imagem.",
        "Mi dispiace, non è stato possibile salvare l'immagine."}},
      {"images/dialog/text_11.png",
       {"Delete this sandwich?", "¿Borrar este sándwich?", "Effacer ce sandwich\u00a0?",
        "Dieses Sandwich löschen?", "Apagar este sanduíche?", "Cancellare questo panino?"}},
      {"images/dialog/text_12.png",
       {"Leave your favourites and go back home?", "¿Salir de tus favoritos y volver a casa?",
        "Quitter tes favoris et rentrer à la maison\u00a0?",
        "Die Lieblinge verlassen und nach Hause gehen?",
        "Sair dos seus favoritos e voltar para casa?",
        "Lasciare i tuoi preferiti e tornare a casa?"}},
      {"images/dialog/text_16.png",
       {"Do you want to stop playing?", "¿Quieres dejar de jugar?",
        "Tu veux arrêter de jouer\u00a0?", "Möchtest du aufhören zu spielen?",
        "Quer parar de jogar?", "Vuoi smettere di giocare?"}},
      // The empty gallery's note: two sentences, drawn one per line.
      {"images/fav/fav_empty.png",
       {"No sandwiches yet! Make one, then keep it here!",
        "¡Aún no hay sándwiches! ¡Haz uno y guárdalo aquí!",
        "Pas encore de sandwich\u00a0! Fais-en un et garde-le ici\u00a0!",
        "Noch keine Sandwiches! Mach eins und behalte es hier!",
        "Ainda não tem sanduíche! Faça um e guarde aqui!",
        "Ancora nessun panino! Fanne uno e tienilo qui!"}},
      // Buttons.
      {"images/home/home_btn_play.png", {"Play", "Jugar", "Jouer", "Spielen", "Jogar", "Gioca"}},
      {"images/home/home_logo.png",
       {"make a sandwich!", "¡haz un sándwich!", "fais un sandwich\u00a0!", "mach ein Sandwich!",
        "faça um sanduíche!", "fai un panino!"}},
      {"images/ui/public_eat_again.png",
       {"Eat again!", "¡Otra vez!", "Encore\u00a0!", "Nochmal!", "De novo!", "Ancora!"}},
      {"images/ui/dialog_btn_yes.png", {"Yes", "Sí", "Oui", "Ja", "Sim", "Sì"}},
      {"images/ui/dialog_btn_no.png", {"No", "No", "Non", "Nein", "Não", "No"}},
      {"images/ui/dialog_btn_ok.png", {"OK", "OK", "OK", "OK", "OK", "OK"}},
      // The grown-ups' gate and panel.
      {"images/ui/grownups_title.png",
       {"For grown-ups", "Para adultos", "Pour les grands", "Für Erwachsene", "Para adultos",
        "Per i grandi"}},
      {"images/ui/grownups_ask.png",
       {"Tap these numbers:", "Toca estos números:", "Touche ces nombres\u00a0:",
        "Tippe diese Zahlen:", "Toque nestes números:", "Tocca questi numeri:"}},
      {"images/ui/grownups_word_0.png", {"zero", "cero", "zéro", "null", "zero", "zero"}},
      {"images/ui/grownups_word_1.png", {"one", "uno", "un", "eins", "um", "uno"}},
      {"images/ui/grownups_word_2.png", {"two", "dos", "deux", "zwei", "dois", "due"}},
      {"images/ui/grownups_word_3.png", {"three", "tres", "trois", "drei", "três", "tre"}},
      {"images/ui/grownups_word_4.png", {"four", "cuatro", "quatre", "vier", "quatro", "quattro"}},
      {"images/ui/grownups_word_5.png", {"five", "cinco", "cinq", "fünf", "cinco", "cinque"}},
      {"images/ui/grownups_word_6.png", {"six", "seis", "six", "sechs", "seis", "sei"}},
      {"images/ui/grownups_word_7.png", {"seven", "siete", "sept", "sieben", "sete", "sette"}},
      {"images/ui/grownups_word_8.png", {"eight", "ocho", "huit", "acht", "oito", "otto"}},
      {"images/ui/grownups_word_9.png", {"nine", "nueve", "neuf", "neun", "nove", "nove"}},
      {"images/ui/grownups_music.png", {"Music", "Música", "Musique", "Musik", "Música", "Musica"}},
      {"images/ui/grownups_sound.png", {"Sounds", "Sonidos", "Sons", "Klänge", "Sons", "Suoni"}},
      {"images/ui/grownups_voice.png", {"Voice", "Voz", "Voix", "Stimme", "Voz", "Voce"}},
      // The grown-ups' panel rows, choices and pages (gate helper's pictures).
      {"images/ui/grownups_limit.png",
       {"Sandwiches a day", "Sándwiches al día", "Sandwichs par jour", "Sandwiches am Tag",
        "Sanduíches por dia", "Panini al giorno"}},
      {"images/ui/grownups_kitchen.png",
       {"Kitchen", "Cocina", "Cuisine", "Küche", "Cozinha", "Cucina"}},
      {"images/ui/grownups_language.png",
       {"Language", "Idioma", "Langue", "Sprache", "Idioma", "Lingua"}},
      {"images/ui/grownups_limit_1.png", {"1", "1", "1", "1", "1", "1"}},
      {"images/ui/grownups_limit_2.png", {"2", "2", "2", "2", "2", "2"}},
      {"images/ui/grownups_limit_3.png", {"3", "3", "3", "3", "3", "3"}},
      {"images/ui/grownups_limit_5.png", {"5", "5", "5", "5", "5", "5"}},
      {"images/ui/grownups_limit_0.png",
       {"No limit", "Sin límite", "Sans limite", "Kein Limit", "Sem limite", "Nessun limite"}},
      {"images/ui/grownups_kitchen_0.png",
       {"Meat", "Carne", "Viande", "Fleisch", "Carne", "Carne"}},
      {"images/ui/grownups_kitchen_1.png",
       {"No pork", "Sin cerdo", "Sans porc", "Ohne Schwein", "Sem porco", "Senza maiale"}},
      {"images/ui/grownups_kitchen_2.png",
       {"Meat-free", "Sin carne", "Sans viande", "Ohne Fleisch", "Sem carne", "Senza carne"}},
      {"images/ui/grownups_lang_system.png",
       {"System", "Sistema", "Système", "System", "Sistema", "Sistema"}},
      // A language is its own name in every language.
      {"images/ui/grownups_lang_en.png",
       {"English", "English", "English", "English", "English", "English"}},
      {"images/ui/grownups_lang_es.png",
       {"Español", "Español", "Español", "Español", "Español", "Español"}},
      {"images/ui/grownups_lang_fr.png",
       {"Français", "Français", "Français", "Français", "Français", "Français"}},
      {"images/ui/grownups_lang_de.png",
       {"Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch"}},
      {"images/ui/grownups_lang_pt.png",
       {"Português", "Português", "Português", "Português", "Português", "Português"}},
      {"images/ui/grownups_lang_it.png",
       {"Italiano", "Italiano", "Italiano", "Italiano", "Italiano", "Italiano"}},
      {"images/ui/grownups_news.png",
       {"News from the makers", "Novedades de los creadores", "Nouvelles des créateurs",
        "Neues von den Machern", "Novidades dos criadores", "Novità dai creatori"}},
      {"images/ui/grownups_privacy_btn.png",
       {"Privacy", "Privacidad", "Confidentialité", "Datenschutz", "Privacidade", "Privacy"}},
      {"images/ui/grownups_privacy.png",
       {"Privacy\n"
        "Plattery keeps its settings, the last sandwich made and the favourites on this device, "
        "in the game's own folder, and nothing else.\n"
        "Nothing leaves the device unless a grown-up sends it past the gate: a photo to the album "
        "or an e-mail.\n"
        "No ads, no accounts, no tracking.",
        "Privacidad\n"
        "Plattery guarda sus ajustes, el último sándwich hecho y los favoritos en este aparato, "
        "en la carpeta propia del juego, y nada más.\n"
        "Nada sale del aparato salvo que un adulto lo envíe pasando la puerta: una foto al álbum "
        "o un correo electrónico.\n"
        "Sin anuncios, sin cuentas, sin rastreo.",
        "Confidentialité\n"
        "Plattery garde ses réglages, le dernier sandwich préparé et les favoris sur cet "
        "appareil, dans le dossier du jeu, et rien d'autre.\n"
        "Rien ne quitte l'appareil sauf si un adulte l'envoie après la barrière\u00a0: une photo "
        "vers l'album ou un e-mail.\n"
        "Pas de publicité, pas de compte, pas de pistage.",
        "Datenschutz\n"
        "Plattery speichert seine Einstellungen, das zuletzt gemachte Sandwich und die Lieblinge "
        "auf diesem Gerät, im eigenen Ordner des Spiels, und sonst nichts.\n"
        "Nichts verlässt das Gerät, außer ein Erwachsener schickt es hinter der Sperre ab: ein "
        "Foto ins Album oder eine E-Mail.\n"
        "Keine Werbung, keine Konten, kein Tracking.",
        "Privacidade\n"
        "Plattery guarda as suas configurações, o último sanduíche feito e os favoritos neste "
        "aparelho, na pasta do próprio jogo, e nada mais.\n"
        "Nada sai do aparelho a não ser que um adulto o envie depois do portão: uma foto para o "
        "álbum ou um e-mail.\n"
        "Sem anúncios, sem contas, sem rastreamento.",
        "Privacy\n"
        "Plattery conserva le sue impostazioni, l'ultimo panino preparato e i preferiti su "
        "questo dispositivo, nella cartella del gioco, e nient'altro.\n"
        "Nulla lascia il dispositivo a meno che un adulto non lo invii oltre il cancello: una "
        "foto nell'album o un'e-mail.\n"
        "Niente pubblicità, niente account, nessun tracciamento."}},
      {"images/ui/goodnight_text.png",
       {"The kitchen is closed until tomorrow.\nGood night!",
        "La cocina está cerrada hasta mañana.\n¡Buenas noches!",
        "La cuisine est fermée jusqu'à demain.\nBonne nuit\u00a0!",
        "Die Küche ist bis morgen geschlossen.\nGute Nacht!",
        "A cozinha está fechada até amanhã.\nBoa noite!",
        "La cucina è chiusa fino a domani.\nBuona notte!"}},
  };
  // Texts are handed out with their control characters intact. When one goes through drawText(),
  // each \n forces a new line, while a no-break space does not count as a gap between words in the
  // default C locale, so a French "!" or "?" cannot be wrapped onto a line of its own.
  return table;
}

// Two nested searches: the outer one finds the language's position, the inner one the first row
// with the wanted path. For "images/ui/dialog_btn_yes.png" and "de" the code matches at l = 3, and
// the row gives text[3], "Ja". Both comparisons are exact and case-sensitive, so "DE", "de-AT" or
// a path that already carries its lang/ prefix finds nothing. The result is a new string, which
// the caller may change without touching the table.
std::string wordsOf(const std::string& picture, const std::string& language) {
  // Bound by reference, so a lookup does not copy the list.
  const std::vector<std::string>& codes = languages();
  // Counts with an index instead of walking the codes directly, because the position itself is
  // needed below to choose the text column.
  for (size_t l = 0; l < codes.size(); ++l) {
    // Passing over the other codes here means the table is scanned for one language only. For "it"
    // the first five codes are skipped and the scan runs with l = 5, the last valid index of the
    // six-element text array.
    if (codes[l] != language) continue;
    // A linear scan from the top, so if two rows had the same path the first would win and the
    // second would have no effect. The comparison of a std::string with a const char* looks at the
    // characters, not the addresses, so a path put together at run time matches too. When no row
    // fits, the outer loop carries on, meets no second equal code because the codes are distinct,
    // and ends at the empty return.
    for (const Words& w : strings())
      if (picture == w.picture) return w.text[l];
  }
  // Reached for an unknown language and for an unknown picture alike, so the caller cannot tell
  // the two apart. No row holds an empty text, which is what lets an empty result stand for a
  // miss; adding a deliberately blank text would break that. There is no fallback to English, so a
  // miss stays visible to the caller.
  return "";
}

// Only builds a string: it checks neither that the file exists nor that the picture has a row in
// strings(). "images/ui/text_1.png" comes back unchanged for "en" and becomes
// "lang/fr/images/ui/text_1.png" for "fr". A code outside languages(), such as "nl", is not
// refused and simply gets its own folder name. Pass the plain path here and to wordsOf(), since a
// path that has already been through this function would be prefixed a second time.
std::string pictureIn(const std::string& picture, const std::string& language) {
  // Comparing with the first list entry, not with a literal "en", keeps the default language
  // defined in one place. front() needs a non-empty list, which the fixed codes guarantee. Either
  // branch yields a string by value, so the result does not depend on the lifetime of the
  // arguments.
  return language == languages().front() ? picture : "lang/" + language + "/" + picture;
}

}  // namespace content
