<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Autosave</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Continue the game of %1 from turn %2?</source>
        <translation>Das Spiel von %1 ab Zug %2 fortsetzen?</translation>
    </message>
    <message>
        <source>Autosave</source>
        <translation>Automatisch gesichert</translation>
    </message>
</context>
<context>
    <name>FinishedGames</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>The record of finished games of an earlier version, %1, cannot be added to the record: %2.<byte value="xd"/>It is left as it is.</source>
        <translation>Die Aufzeichnung beendeter Spiele einer früheren Version, %1, kann nicht übernommen werden: %2.<byte value="xd"/>Sie bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>This game could not be added to the record of finished games, %1: %2.<byte value="xd"/>The games recorded before are kept as they were. This game, and any that end after it, are added as soon as the record can be written again, while Ardovance stays open.</source>
        <translation>Dieses Spiel konnte nicht in die Aufzeichnung beendeter Spiele, %1, aufgenommen werden: %2.<byte value="xd"/>Die bisher aufgezeichneten Spiele bleiben erhalten. Dieses Spiel und alle, die danach enden, werden aufgenommen, sobald die Aufzeichnung wieder geschrieben werden kann, solange Ardovance geöffnet bleibt.</translation>
    </message>
    <message>
        <source>The record of finished games, %1, cannot be read: %2.<byte value="xd"/>It is left as it is.</source>
        <translation>Die Aufzeichnung beendeter Spiele, %1, kann nicht gelesen werden: %2.<byte value="xd"/>Sie bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>Clear the record of every finished game?</source>
        <translation>Die Aufzeichnung aller beendeten Spiele löschen?</translation>
    </message>
    <message>
        <source>The record of finished games cannot be cleared: %1.</source>
        <translation>Die Aufzeichnung beendeter Spiele kann nicht gelöscht werden: %1.</translation>
    </message>
</context>
<context>
    <name>GameRecord</name>
    <message>
        <source>the disk is full</source>
        <translation>die Festplatte ist voll</translation>
    </message>
    <message>
        <source>it may not be written to (see the permissions of the file and its folder)</source>
        <translation>sie darf nicht beschrieben werden (prüfen Sie die Rechte der Datei und ihres Ordners)</translation>
    </message>
    <message>
        <source>it cannot be opened (see that its folder can be written to)</source>
        <translation>sie kann nicht geöffnet werden (prüfen Sie, ob ihr Ordner beschrieben werden darf)</translation>
    </message>
    <message>
        <source>another program kept it busy for too long</source>
        <translation>ein anderes Programm hat sie zu lange belegt</translation>
    </message>
    <message>
        <source>it is damaged, or it is not a record of Ardovance games</source>
        <translation>sie ist beschädigt oder keine Aufzeichnung von Ardovance-Spielen</translation>
    </message>
    <message>
        <source>the disk reported an error (%1)</source>
        <translation>die Festplatte hat einen Fehler gemeldet (%1)</translation>
    </message>
    <message>
        <source>Qt&apos;s SQLite driver is not installed (libqt6sql6-sqlite)</source>
        <translation>der SQLite-Treiber von Qt ist nicht installiert (libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>ihr Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>it was written by a later version of Ardovance</source>
        <translation>sie stammt von einer neueren Version von Ardovance</translation>
    </message>
</context>
<context>
    <name>QtDialogService</name>
    <message>
        <source>Open Saved Game</source>
        <translation>Gespeichertes Spiel öffnen</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Spiel speichern</translation>
    </message>
    <message>
        <source>Saved games (%1)</source>
        <translation>Gespeicherte Spiele (%1)</translation>
    </message>
</context>
<context>
    <name>SinceYourTurn</name>
    <message>
        <source>chits placed: %1</source>
        <translation>gelegte Plättchen: %1</translation>
    </message>
    <message>
        <source>%1 founded</source>
        <translation>%1 gegründet</translation>
    </message>
    <message>
        <source>%1 merged away</source>
        <translation>%1 aufgekauft</translation>
    </message>
    <message>
        <source>%1 bought %2 %3</source>
        <translation>%1 kaufte %2 %3</translation>
    </message>
    <message>
        <source>%1 sold %2 %3</source>
        <translation>%1 verkaufte %2 %3</translation>
    </message>
    <message>
        <source>Since your turn: %1</source>
        <translation>Seit Ihrem Zug: %1</translation>
    </message>
</context>
<context>
    <name>ardovance::EngineMessage</name>
    <message>
        <source>Not in a Game</source>
        <translation>Kein Spiel</translation>
    </message>
    <message>
        <source>Select &apos;Game...New&apos; to begin a new game</source>
        <translation>Wählen Sie &apos;Spiel...Neu&apos;, um ein neues Spiel zu beginnen</translation>
    </message>
    <message>
        <source>Illegal Command</source>
        <translation>Unzulässiger Befehl</translation>
    </message>
    <message>
        <source>Computer is Thinking!</source>
        <translation>Der Computer denkt nach!</translation>
    </message>
    <message>
        <source>Can&apos;t End Turn</source>
        <translation>Zug kann nicht beendet werden</translation>
    </message>
    <message>
        <source>You must place or discard a piece</source>
        <translation>Sie müssen ein Plättchen legen oder abwerfen</translation>
    </message>
    <message>
        <source>Piece already placed or discarded</source>
        <translation>Plättchen schon gelegt oder abgeworfen</translation>
    </message>
    <message>
        <source>You cannot discard a piece</source>
        <translation>Sie können kein Plättchen abwerfen</translation>
    </message>
    <message>
        <source>Cannot Place</source>
        <translation>Legen nicht möglich</translation>
    </message>
    <message>
        <source>You have already placed a piece!</source>
        <translation>Sie haben schon ein Plättchen gelegt!</translation>
    </message>
    <message>
        <source>Must Place Piece</source>
        <translation>Plättchen muss gelegt werden</translation>
    </message>
    <message>
        <source>You Must Place Before Purchasing</source>
        <translation>Sie müssen vor dem Kaufen ein Plättchen legen</translation>
    </message>
    <message>
        <source>Buy or Sell</source>
        <translation>Kaufen oder Verkaufen</translation>
    </message>
    <message>
        <source>No Companies Are Open for Trading</source>
        <translation>Keine Gesellschaft ist für den Handel offen</translation>
    </message>
    <message>
        <source>Cannot Buy</source>
        <translation>Kaufen nicht möglich</translation>
    </message>
    <message>
        <source>Cannot Sell</source>
        <translation>Verkaufen nicht möglich</translation>
    </message>
    <message>
        <source>Too many or too few shares!</source>
        <translation>Zu viele oder zu wenige Aktien!</translation>
    </message>
    <message>
        <source>Improper Entry</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>Letter Coordinate Invalid</source>
        <translation>Buchstabe der Koordinate ungültig</translation>
    </message>
    <message>
        <source>Number Out of Range</source>
        <translation>Zahl außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Square Not Available</source>
        <translation>Feld nicht verfügbar</translation>
    </message>
    <message>
        <source>Blank Placement Mistake</source>
        <translation>Fehler beim Legen des Jokers</translation>
    </message>
    <message>
        <source>Square Already Occupied!</source>
        <translation>Feld schon besetzt!</translation>
    </message>
    <message>
        <source>Change To Computer</source>
        <translation>Zum Computer wechseln</translation>
    </message>
    <message>
        <source>Cannot change to computer when blanks<byte value="xd"/>are enabled.</source>
        <translation>Wechsel zum Computer nicht möglich,<byte value="xd"/>solange Joker eingeschaltet sind.</translation>
    </message>
    <message>
        <source>Change to Human Player</source>
        <translation>Zum menschlichen Spieler wechseln</translation>
    </message>
    <message>
        <source>Computer Thinking</source>
        <translation>Computer denkt nach</translation>
    </message>
    <message>
        <source>Do you wish to end the game?</source>
        <translation>Möchten Sie das Spiel beenden?</translation>
    </message>
    <message>
        <source>Game in Progress</source>
        <translation>Spiel läuft</translation>
    </message>
    <message>
        <source>Are you sure you wish to end game?</source>
        <translation>Möchten Sie das Spiel wirklich beenden?</translation>
    </message>
    <message>
        <source>Blank Option Cancelled</source>
        <translation>Joker ausgeschaltet</translation>
    </message>
    <message>
        <source>Cannot have blanks with computer players.</source>
        <translation>Joker sind mit Computerspielern nicht möglich.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>This will start a new game.  Continue?</source>
        <translation>Damit beginnt ein neues Spiel.  Fortfahren?</translation>
    </message>
    <message>
        <source>Rows or Columns must be 12 or greater</source>
        <translation>Zeilen oder Spalten müssen 12 oder mehr sein</translation>
    </message>
    <message>
        <source>Rows or Columns too large</source>
        <translation>Zeilen oder Spalten zu groß</translation>
    </message>
    <message>
        <source>Too Few Chits</source>
        <translation>Zu wenige Plättchen</translation>
    </message>
    <message>
        <source>Minimum Number of Chits is 1.</source>
        <translation>Die kleinste Zahl der Plättchen ist 1.</translation>
    </message>
    <message>
        <source>Too Many Chits</source>
        <translation>Zu viele Plättchen</translation>
    </message>
    <message>
        <source>Maximum Number of Chits is 14.</source>
        <translation>Die größte Zahl der Plättchen ist 14.</translation>
    </message>
    <message>
        <source>Small Share Limit</source>
        <translation>Kleines Aktienlimit</translation>
    </message>
    <message>
        <source>Share Limit Must be Greater Than 500</source>
        <translation>Das Aktienlimit muss größer als 500 sein</translation>
    </message>
    <message>
        <source>Improper Cash Entry</source>
        <translation>Ungültiger Bargeldbetrag</translation>
    </message>
    <message>
        <source>Cash Minimum of $250</source>
        <translation>Bargeld mindestens $250</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Nothing in this turn can be taken back.</source>
        <translation>In diesem Zug kann nichts zurückgenommen werden.</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Nothing taken back can be done again.</source>
        <translation>Nichts Zurückgenommenes kann wiederholt werden.</translation>
    </message>
    <message>
        <source>This player will be human on its next turn.<byte value="xd"/>Is this what you want?</source>
        <translation>Dieser Spieler ist ab seinem nächsten Zug ein Mensch.<byte value="xd"/>Möchten Sie das?</translation>
    </message>
    <message>
        <source>no game in progress</source>
        <translation>kein Spiel im Gang</translation>
    </message>
    <message>
        <source>nothing to place</source>
        <translation>nichts zu legen</translation>
    </message>
    <message>
        <source>discard %1</source>
        <translation>%1 abwerfen</translation>
    </message>
    <message>
        <source>%1 founds a company</source>
        <translation>%1 gründet eine Gesellschaft</translation>
    </message>
    <message>
        <source>%1 stands alone</source>
        <translation>%1 steht allein</translation>
    </message>
    <message>
        <source>%1 merges %2 into %3</source>
        <translation>%1 lässt %2 in %3 aufgehen</translation>
    </message>
    <message>
        <source>%1 grows %2</source>
        <translation>%1 vergrößert %2</translation>
    </message>
    <message>
        <source>buy %1 %2</source>
        <translation>%1 %2 kaufen</translation>
    </message>
    <message>
        <source>sell %1 %2</source>
        <translation>%1 %2 verkaufen</translation>
    </message>
    <message>
        <source>no trade</source>
        <translation>kein Handel</translation>
    </message>
    <message>
        <source>A company off the board cannot be traded</source>
        <translation>Eine Gesellschaft, die nicht auf dem Brett ist, kann nicht gehandelt werden</translation>
    </message>
    <message>
        <source>You hold %1 of it, worth nothing while it is closed</source>
        <translation>Sie halten %1 davon, wertlos, solange sie geschlossen ist</translation>
    </message>
    <message>
        <source>OK now trades nothing</source>
        <translation>OK handelt jetzt nichts</translation>
    </message>
    <message>
        <source>Price: %1 a share</source>
        <translation>Kurs: %1 je Aktie</translation>
    </message>
    <message>
        <source>Cost of %1: %2</source>
        <translation>Kosten für %1: %2</translation>
    </message>
    <message>
        <source>Cash after: %1</source>
        <translation>Bargeld danach: %1</translation>
    </message>
    <message>
        <source>All your cash buys %1</source>
        <translation>Ihr ganzes Bargeld kauft %1</translation>
    </message>
    <message>
        <source>The share limit leaves %1</source>
        <translation>Das Aktienlimit lässt %1 übrig</translation>
    </message>
    <message>
        <source>Holdings cannot grow past %1 more</source>
        <translation>Der Besitz kann um höchstens %1 wachsen</translation>
    </message>
    <message>
        <source>More than the %1 you may buy</source>
        <translation>Mehr als die %1, die Sie kaufen dürfen</translation>
    </message>
    <message>
        <source>Proceeds of %1: %2</source>
        <translation>Erlös für %1: %2</translation>
    </message>
    <message>
        <source>You hold %1 to sell</source>
        <translation>Sie halten %1 zum Verkaufen</translation>
    </message>
    <message>
        <source>More than the %1 you may sell</source>
        <translation>Mehr als die %1, die Sie verkaufen dürfen</translation>
    </message>
    <message>
        <source>You hold %1 of %2</source>
        <translation>Sie halten %1 von %2</translation>
    </message>
    <message>
        <source>Sell: %1 (%2 a share)</source>
        <translation>Verkaufen: %1 (%2 je Aktie)</translation>
    </message>
    <message>
        <source>Trade: %1 of %2, worth %3 at %4</source>
        <translation>Tauschen: %1 von %2, Wert %3 zu %4</translation>
    </message>
    <message>
        <source>%1 (the odd share is lost)</source>
        <translation>%1 (die überzählige Aktie verfällt)</translation>
    </message>
    <message>
        <source>Keep: %1, worth nothing until %2 is founded again</source>
        <translation>Behalten: %1, wertlos, bis %2 wieder gegründet wird</translation>
    </message>
    <message>
        <source>Tier %1: starts at %2 a share</source>
        <translation>Stufe %1: beginnt bei %2 je Aktie</translation>
    </message>
    <message>
        <source>%1
Size: %2, tier %3
Price: %4 a share</source>
        <translation>%1
Größe: %2, Stufe %3
Kurs: %4 je Aktie</translation>
    </message>
    <message>
        <source>%1
Dividend: %2 a share</source>
        <translation>%1
Dividende: %2 je Aktie</translation>
    </message>
    <message>
        <source>%1: placed, in no company yet</source>
        <translation>%1: gelegt, noch in keiner Gesellschaft</translation>
    </message>
    <message>
        <source>%1: empty; its chit was discarded</source>
        <translation>%1: leer; sein Plättchen wurde abgeworfen</translation>
    </message>
    <message>
        <source>%1: empty; not playable now: a chit here would found a ninth company</source>
        <translation>%1: leer; jetzt nicht spielbar: ein Plättchen hier würde eine neunte Gesellschaft gründen</translation>
    </message>
    <message>
        <source>%1: empty</source>
        <translation>%1: leer</translation>
    </message>
    <message>
        <source>Blank: may be placed on any open square</source>
        <translation>Joker: darf auf jedes freie Feld gelegt werden</translation>
    </message>
    <message>
        <source>%1: off this board</source>
        <translation>%1: nicht auf diesem Brett</translation>
    </message>
    <message>
        <source>%1: held back: it would found a ninth company</source>
        <translation>%1: zurückgehalten: es würde eine neunte Gesellschaft gründen</translation>
    </message>
    <message>
        <source>%1: used up, not playable</source>
        <translation>%1: verbraucht, nicht spielbar</translation>
    </message>
    <message>
        <source>%1: stands alone, in no company</source>
        <translation>%1: steht allein, in keiner Gesellschaft</translation>
    </message>
    <message>
        <source>%1: cannot be placed: it would found a ninth company</source>
        <translation>%1: kann nicht gelegt werden: es würde eine neunte Gesellschaft gründen</translation>
    </message>
    <message>
        <source>%1: founds a company of %2</source>
        <translation>%1: gründet eine Gesellschaft mit %2</translation>
    </message>
    <message>
        <source>%1: grows %2 to %3</source>
        <translation>%1: vergrößert %2 auf %3</translation>
    </message>
    <message>
        <source>%1: merges %2 into %3, which survives</source>
        <translation>%1: %2 geht in %3 auf, die bestehen bleibt</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Open A Game</source>
        <translation>Spiel öffnen</translation>
    </message>
    <message>
        <source>This will abort current game.  Continue?</source>
        <translation>Damit wird das laufende Spiel abgebrochen.  Fortfahren?</translation>
    </message>
    <message>
        <source>Ardovance Error</source>
        <translation>Ardovance-Fehler</translation>
    </message>
    <message>
        <source>This is not an Ardovance game.</source>
        <translation>Dies ist kein Ardovance-Spiel.</translation>
    </message>
    <message>
        <source>Load Abort</source>
        <translation>Laden abgebrochen</translation>
    </message>
    <message>
        <source>An error has been found in the file.</source>
        <translation>In der Datei wurde ein Fehler gefunden.</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Spiel speichern</translation>
    </message>
    <message>
        <source>Save Unsuccessful</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>An I/O Error Has Occurred</source>
        <translation>Ein E/A-Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Error # %1</source>
        <translation>Fehler Nr. %1</translation>
    </message>
    <message numerus="yes">
        <source>%n share(s)</source>
        <translation>
            <numerusform>%n Aktie</numerusform>
            <numerusform>%n Aktien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n square(s)</source>
        <translation>
            <numerusform>%n Feld</numerusform>
            <numerusform>%n Felder</numerusform>
        </translation>
    </message>
    <message>
        <source>$%1</source>
        <translation>%1 $</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::AboutDialog</name>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::Announcer</name>
    <message>
        <source>%1 discarded a blank chit</source>
        <translation>%1 warf einen Joker ab</translation>
    </message>
    <message>
        <source>%1 discarded %2</source>
        <translation>%1 warf %2 ab</translation>
    </message>
    <message>
        <source>%1 placed %2</source>
        <translation>%1 legte %2</translation>
    </message>
    <message>
        <source>founded %1</source>
        <translation>gründete %1</translation>
    </message>
    <message>
        <source>merged %1 into %2</source>
        <translation>%1 ging in %2 auf</translation>
    </message>
    <message>
        <source>grew %1</source>
        <translation>vergrößerte %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 passed</source>
        <translation>%1 passte</translation>
    </message>
    <message>
        <source>bought %1 %2</source>
        <translation>kaufte %1 %2</translation>
    </message>
    <message>
        <source>sold %1 %2</source>
        <translation>verkaufte %1 %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1, your turn: buy shares or end the turn</source>
        <translation>%1, Sie sind am Zug: kaufen Sie Aktien oder beenden Sie den Zug</translation>
    </message>
    <message>
        <source>%1, your turn: place a chit</source>
        <translation>%1, Sie sind am Zug: legen Sie ein Plättchen</translation>
    </message>
    <message>
        <source>Merger: %1 into %2, which survives</source>
        <translation>Fusion: %1 geht in %2 auf, %2 bleibt bestehen</translation>
    </message>
    <message>
        <source>Game over</source>
        <translation>Spiel zu Ende</translation>
    </message>
    <message>
        <source>Game over: %1 wins</source>
        <translation>Spiel zu Ende: %1 gewinnt</translation>
    </message>
    <message>
        <source>Game over: %1 share first place</source>
        <translation>Spiel zu Ende: %1 teilen sich den ersten Platz</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::BlankSquareDialog</name>
    <message>
        <source>Move Blank: Keyboard</source>
        <translation>Joker legen: Tastatur</translation>
    </message>
    <message>
        <source>Please Choose Square to Place Blank:</source>
        <translation>Bitte wählen Sie das Feld für den Joker:</translation>
    </message>
    <message>
        <source>Format Xn (example A12)</source>
        <translation>Format Xn (Beispiel A12)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::BoardGrid</name>
    <message>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>unincorporated</source>
        <translation>keiner Gesellschaft zugehörig</translation>
    </message>
    <message>
        <source>discarded</source>
        <translation>abgeworfen</translation>
    </message>
    <message>
        <source>not playable</source>
        <translation>nicht spielbar</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::BoardView</name>
    <message>
        <source>Company Information</source>
        <translation>Gesellschaftsinfo</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Select &apos;New&apos;</source>
        <translation>&apos;Neu&apos; wählen</translation>
    </message>
    <message>
        <source>To Play</source>
        <translation>zum Spielen</translation>
    </message>
    <message>
        <source>Buy/Sell</source>
        <translation>Kauf/Verkauf</translation>
    </message>
    <message>
        <source>Place Piece</source>
        <translation>Plättchen legen</translation>
    </message>
    <message>
        <source>Cash: $%1</source>
        <translation>Bargeld: %1 $</translation>
    </message>
    <message>
        <source>SH: $%1</source>
        <translation>AK: %1 $</translation>
    </message>
    <message>
        <source>DD: $%1</source>
        <translation>DV: %1 $</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::ChitChooserDialog</name>
    <message>
        <source>Move Dialog</source>
        <translation>Plättchen spielen</translation>
    </message>
    <message>
        <source>Discard Piece</source>
        <translation>Plättchen abwerfen</translation>
    </message>
    <message>
        <source>Please Choose Chit To Play</source>
        <translation>Bitte wählen Sie das Plättchen zum Spielen</translation>
    </message>
    <message>
        <source>Please Choose Piece to Discard</source>
        <translation>Bitte wählen Sie das Plättchen zum Abwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>chit blank</source>
        <translation>Plättchen Joker</translation>
    </message>
    <message>
        <source>chit %1</source>
        <translation>Plättchen %1</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::ChooseCompanyDialog</name>
    <message>
        <source>Choose Company</source>
        <translation>Gesellschaft wählen</translation>
    </message>
    <message>
        <source>You have just created a new company.  Please choose the name of the company you would like to create:</source>
        <translation>Sie haben eben eine neue Gesellschaft gegründet.  Bitte wählen Sie den Namen der Gesellschaft, die Sie gründen möchten:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Gesellschaft</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::CodesDialog</name>
    <message>
        <source>Address: %1</source>
        <translation>Adresse: %1</translation>
    </message>
    <message>
        <source>Every seat is taken: there is no code left to hand out.</source>
        <translation>Alle Plätze sind besetzt: Es gibt keinen Code mehr zu verteilen.</translation>
    </message>
    <message>
        <source>Seat %1, %2: %3</source>
        <translation>Platz %1, %2: %3</translation>
    </message>
    <message>
        <source>Read aloud: %1</source>
        <translation>Vorgelesen: %1</translation>
    </message>
    <message>
        <source>Codes</source>
        <translation>Codes</translation>
    </message>
    <message>
        <source>Give each player the address and the code of their seat. A code takes its seat once.</source>
        <translation>Geben Sie jedem Mitspieler die Adresse und den Code seines Platzes. Ein Code besetzt seinen Platz nur einmal.</translation>
    </message>
    <message>
        <source>Codes to hand out</source>
        <translation>Zu verteilende Codes</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Seat %1, %2: taken</source>
        <translation>Platz %1, %2: besetzt</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::GameOverDialog</name>
    <message>
        <source>Game Over</source>
        <translation>Spielende</translation>
    </message>
    <message>
        <source>The game is over.  The end of game conditions have been met.</source>
        <translation>Das Spiel ist vorbei.  Die Bedingungen für das Spielende sind erfüllt.</translation>
    </message>
    <message>
        <source>The Game End statistics are as follows:</source>
        <translation>Die Statistik zum Spielende:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Wealth</source>
        <translation>Vermögen</translation>
    </message>
    <message>
        <source>%1, %2, wealth %3</source>
        <translation>%1, %2, Vermögen %3</translation>
    </message>
    <message>
        <source>. </source>
        <translation>. </translation>
    </message>
</context>
<context>
    <name>ardovance::ui::GraphWindow</name>
    <message>
        <source>Shares Held, by Company</source>
        <translation>Aktienbesitz nach Gesellschaft</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Percentages</source>
        <translation>&amp;Prozente</translation>
    </message>
    <message>
        <source>&amp;Totals</source>
        <translation>&amp;Summen</translation>
    </message>
    <message>
        <source>Shares held, by company, in percentages</source>
        <translation>Aktienbesitz nach Gesellschaft, in Prozent</translation>
    </message>
    <message>
        <source>Shares held, by company, in totals</source>
        <translation>Aktienbesitz nach Gesellschaft, in Stückzahlen</translation>
    </message>
    <message>
        <source>%1 %2%</source>
        <translation>%1 %2 %</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1: none held</source>
        <translation>%1: niemand hält Aktien</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>. </source>
        <translation>. </translation>
    </message>
</context>
<context>
    <name>ardovance::ui::HandRow</name>
    <message>
        <source>Hand</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>Joker</translation>
    </message>
    <message>
        <source>chit %1, %2, %3</source>
        <translation>Plättchen %1, %2, %3</translation>
    </message>
    <message>
        <source>playable</source>
        <translation>spielbar</translation>
    </message>
    <message>
        <source>not playable</source>
        <translation>nicht spielbar</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::HelpWindow</name>
    <message>
        <source>Ardovance Help</source>
        <translation>Ardovance-Hilfe</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Not opened here: %1</source>
        <translation>Hier nicht geöffnet: %1</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::JoinDialog</name>
    <message>
        <source>Join Game</source>
        <translation>Spiel beitreten</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>Seat</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>&amp;Seat:</source>
        <translation>&amp;Platz:</translation>
    </message>
    <message>
        <source>Join code</source>
        <translation>Beitrittscode</translation>
    </message>
    <message>
        <source>Join &amp;code:</source>
        <translation>Beitritts&amp;code:</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Beitreten</translation>
    </message>
    <message>
        <source>A new seat, with a join code</source>
        <translation>Ein neuer Platz, mit Beitrittscode</translation>
    </message>
    <message>
        <source>Back to %1&apos;s seat at table %2</source>
        <translation>Zurück auf den Platz von %1 an Tisch %2</translation>
    </message>
    <message>
        <source>The address must be a WebSocket address such as %1.</source>
        <translation>Die Adresse muss eine WebSocket-Adresse sein, etwa %1.</translation>
    </message>
    <message>
        <source>Type the join code the host gave you.</source>
        <translation>Geben Sie den Beitrittscode ein, den Sie vom Gastgeber erhalten haben.</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::MainWindow</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>The saved game %1 cannot be found.<byte value="xd"/>It has been removed from the list.</source>
        <translation>Das gespeicherte Spiel %1 ist nicht zu finden.<byte value="xd"/>Es wurde aus der Liste entfernt.</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>No game is being played</source>
        <translation>Es wird kein Spiel gespielt</translation>
    </message>
    <message>
        <source>%1 to move, a computer</source>
        <translation>%1 ist am Zug, ein Computer</translation>
    </message>
    <message>
        <source>%1 to move: buy shares or end the turn</source>
        <translation>%1 ist am Zug: Aktien kaufen oder den Zug beenden</translation>
    </message>
    <message>
        <source>%1 to move: place a chit</source>
        <translation>%1 ist am Zug: ein Plättchen legen</translation>
    </message>
    <message>
        <source>cash %1</source>
        <translation>Bargeld %1</translation>
    </message>
    <message>
        <source>%1 at %2, %3 held</source>
        <translation>%1 zu %2, %3 im Besitz</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Computer thinking</source>
        <translation>Computer denkt nach</translation>
    </message>
    <message>
        <source>Since your turn</source>
        <translation>Seit Ihrem Zug</translation>
    </message>
    <message>
        <source>%1 is thinking</source>
        <translation>%1 denkt nach</translation>
    </message>
    <message>
        <source>Only one company is left on the board, and no new company can start.</source>
        <translation>Nur noch eine Gesellschaft ist auf dem Brett, und keine neue kann mehr gegründet werden.</translation>
    </message>
    <message>
        <source>The pool of chits ran out, and the turns that follow it have been played.</source>
        <translation>Der Vorrat an Plättchen ist aufgebraucht, und die Züge danach sind gespielt.</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::Menus</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>New Game, S&amp;ame Options</source>
        <translation>Neues Spiel, &amp;gleiche Optionen</translation>
    </message>
    <message>
        <source>New Game, &amp;New Options</source>
        <translation>Neues Spiel, &amp;neue Optionen</translation>
    </message>
    <message>
        <source>&amp;Open Saved Game</source>
        <translation>Gespeichertes Spiel ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Save Game</source>
        <translation>Spiel &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Show Play &amp;Options..</source>
        <translation>Spiel&amp;optionen zeigen..</translation>
    </message>
    <message>
        <source>&amp;Buy/Sell Shares	Alt+B</source>
        <translation>Aktien &amp;kaufen/verkaufen	Alt+B</translation>
    </message>
    <message>
        <source>&amp;Discard Chit	Alt+D</source>
        <translation>Plättchen a&amp;bwerfen	Alt+D</translation>
    </message>
    <message>
        <source>V&amp;iew Chits	Alt+I</source>
        <translation>Plättchen &amp;zeigen	Alt+I</translation>
    </message>
    <message>
        <source>&amp;Place A Chit	Alt+P</source>
        <translation>Plättchen &amp;legen	Alt+P</translation>
    </message>
    <message>
        <source>Sell &amp;All Shares</source>
        <translation>&amp;Alle Aktien verkaufen</translation>
    </message>
    <message>
        <source>Change To &amp;Computer</source>
        <translation>Zum &amp;Computer wechseln</translation>
    </message>
    <message>
        <source>Show &amp;Graph</source>
        <translation>&amp;Grafik zeigen</translation>
    </message>
    <message>
        <source>&amp;End Turn	Alt+E</source>
        <translation>Zug b&amp;eenden	Alt+E</translation>
    </message>
    <message>
        <source>&amp;Hide Chits After Placement</source>
        <translation>Plättchen nach dem Legen &amp;verdecken</translation>
    </message>
    <message>
        <source>&amp;Show Discarded Pieces</source>
        <translation>Abgeworfene Plättchen &amp;sichtbar</translation>
    </message>
    <message>
        <source>I&amp;nfo..</source>
        <translation>I&amp;nfo..</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>&amp;End Game</source>
        <translation>Spiel &amp;beenden</translation>
    </message>
    <message>
        <source>I&amp;nfo...</source>
        <translation>I&amp;nfo...</translation>
    </message>
    <message>
        <source>Change to &amp;Human</source>
        <translation>Zum &amp;Menschen wechseln</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Mark Squares Placed Since My Turn</source>
        <translation>Seit meinem Zug gelegte Felder &amp;markieren</translation>
    </message>
    <message>
        <source>Decision &amp;Aids</source>
        <translation>&amp;Entscheidungshilfen</translation>
    </message>
    <message>
        <source>Computer &amp;Pace</source>
        <translation>Computer-&amp;Tempo</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Hinweis</translation>
    </message>
    <message>
        <source>&amp;Record Finished Games</source>
        <translation>Beendete Spiele &amp;aufzeichnen</translation>
    </message>
    <message>
        <source>&amp;Turn</source>
        <translation>&amp;Zug</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Turn &amp;Log</source>
        <translation>Zug&amp;protokoll</translation>
    </message>
    <message>
        <source>&amp;Standings</source>
        <translation>&amp;Spielstand</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>H&amp;ide Chits	Alt+I</source>
        <translation>Plättchen ver&amp;decken	Alt+I</translation>
    </message>
    <message>
        <source>&amp;Instant</source>
        <translation>&amp;Sofort</translation>
    </message>
    <message>
        <source>0.&amp;25 Seconds</source>
        <translation>0,&amp;25 Sekunden</translation>
    </message>
    <message>
        <source>0.&amp;5 Seconds</source>
        <translation>0,&amp;5 Sekunden</translation>
    </message>
    <message>
        <source>&amp;1 Second</source>
        <translation>&amp;1 Sekunde</translation>
    </message>
    <message>
        <source>&amp;Undo Within a Turn</source>
        <translation>&amp;Rückgängig innerhalb eines Zugs</translation>
    </message>
    <message>
        <source>&amp;File Name in Title Bar</source>
        <translation>&amp;Dateiname in der Titelleiste</translation>
    </message>
    <message>
        <source>A&amp;nnounce Turns to Screen Readers</source>
        <translation>Züge für Bildschirmleser a&amp;nsagen</translation>
    </message>
    <message>
        <source>&amp;Where Am I</source>
        <translation>&amp;Wo bin ich</translation>
    </message>
    <message>
        <source>Stat&amp;istics...</source>
        <translation>Stat&amp;istik...</translation>
    </message>
    <message>
        <source>Show When a Computer &amp;Thinks</source>
        <translation>Anzeigen, wenn ein Computer nachden&amp;kt</translation>
    </message>
    <message>
        <source>Why the Game &amp;Ended</source>
        <translation>Warum das Spie&amp;l endete</translation>
    </message>
    <message>
        <source>Graph Outlines and &amp;Backings</source>
        <translation>Grafik mit Schraffur und &amp;Unterlegung</translation>
    </message>
    <message>
        <source>Autosa&amp;ve Game in Progress</source>
        <translation>Laufendes Spiel automatisch si&amp;chern</translation>
    </message>
    <message>
        <source>What &amp;Changed Since My Turn</source>
        <translation>Was sich seit meinem Zug &amp;geändert hat</translation>
    </message>
    <message>
        <source>Pla&amp;y the Hint</source>
        <translation>Hinweis &amp;befolgen</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::MergerStatisticsDialog</name>
    <message>
        <source>Merger Statistics</source>
        <translation>Fusionsstatistik</translation>
    </message>
    <message>
        <source>has become a subsidiary of</source>
        <translation>ist nun eine Tochter von</translation>
    </message>
    <message>
        <source>Player Name</source>
        <translation>Spielername</translation>
    </message>
    <message>
        <source>Shares Held</source>
        <translation>Aktienbesitz</translation>
    </message>
    <message>
        <source>Bonus Awarded</source>
        <translation>Gezahlte Prämie</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 has become a subsidiary of %2</source>
        <translation>%1 ist nun eine Tochter von %2</translation>
    </message>
    <message>
        <source>. </source>
        <translation>. </translation>
    </message>
    <message>
        <source>%1, %2, bonus %3</source>
        <translation>%1, %2, Prämie %3</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::NetworkPlay</name>
    <message>
        <source>Netwo&amp;rk</source>
        <translation>Netzwe&amp;rk</translation>
    </message>
    <message>
        <source>&amp;Join Game...</source>
        <translation>Spiel &amp;beitreten...</translation>
    </message>
    <message>
        <source>&amp;Host Game...</source>
        <translation>Spiel &amp;ausrichten...</translation>
    </message>
    <message>
        <source>Show &amp;Codes...</source>
        <translation>&amp;Codes anzeigen...</translation>
    </message>
    <message>
        <source>&amp;Leave Game</source>
        <translation>Spiel &amp;verlassen</translation>
    </message>
    <message>
        <source>no reason was given</source>
        <translation>ohne Angabe eines Grundes</translation>
    </message>
    <message>
        <source>The line to the table dropped (%1). Your seat is kept for a while: Network &gt; Join Game takes you back to it.</source>
        <translation>Die Verbindung zum Tisch ist abgebrochen (%1). Ihr Platz bleibt eine Weile frei: Netzwerk &gt; Spiel beitreten bringt Sie dorthin zurück.</translation>
    </message>
    <message>
        <source>The table could not be joined: %1.</source>
        <translation>Dem Tisch konnte nicht beigetreten werden: %1.</translation>
    </message>
    <message>
        <source>A table on the network needs at least one person&apos;s seat: yours.</source>
        <translation>Ein Tisch im Netzwerk braucht mindestens einen Platz für einen Menschen: Ihren.</translation>
    </message>
    <message>
        <source>The server program ardovance-server was not found beside this program or on the PATH.</source>
        <translation>Das Serverprogramm ardovance-server wurde weder neben diesem Programm noch im PATH gefunden.</translation>
    </message>
    <message>
        <source>The folder %1 for the hosted table could not be made.</source>
        <translation>Der Ordner %1 für den ausgerichteten Tisch konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>it did not start listening</source>
        <translation>er hat nicht begonnen zu lauschen</translation>
    </message>
    <message>
        <source>it announced no table</source>
        <translation>er hat keinen Tisch gemeldet</translation>
    </message>
    <message>
        <source>it ended at once</source>
        <translation>er hat sich sofort beendet</translation>
    </message>
    <message>
        <source>The table could not be hosted: the server program %1 failed (%2).</source>
        <translation>Der Tisch konnte nicht ausgerichtet werden: Das Serverprogramm %1 ist gescheitert (%2).</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::NewGameDialog</name>
    <message>
        <source>First Player:</source>
        <translation>Erster Spieler:</translation>
    </message>
    <message>
        <source>Second Player:</source>
        <translation>Zweiter Spieler:</translation>
    </message>
    <message>
        <source>Third Player:</source>
        <translation>Dritter Spieler:</translation>
    </message>
    <message>
        <source>Fourth Player:</source>
        <translation>Vierter Spieler:</translation>
    </message>
    <message>
        <source>Fifth Player:</source>
        <translation>Fünfter Spieler:</translation>
    </message>
    <message>
        <source>Sixth Player:</source>
        <translation>Sechster Spieler:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>Mensch</translation>
    </message>
    <message>
        <source>Dumb</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>Schlau</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Computer Players</source>
        <translation>Computerspieler</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>Expert, quick</source>
        <translation>Experte, schnell</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::OptionsChosenDialog</name>
    <message>
        <source>Options Chosen</source>
        <translation>Gewählte Optionen</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>JA</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NEIN</translation>
    </message>
    <message>
        <source>Number of Chits:</source>
        <translation>Zahl der Plättchen:</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Starting Cash:</source>
        <translation>Startbargeld:</translation>
    </message>
    <message>
        <source>Share Limit:</source>
        <translation>Aktienlimit:</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>KEINS</translation>
    </message>
    <message>
        <source>Pay Dividends:</source>
        <translation>Dividenden zahlen:</translation>
    </message>
    <message>
        <source>Hide Chits on Play:</source>
        <translation>Plättchen nach dem Legen verdecken:</translation>
    </message>
    <message>
        <source>Blanks:</source>
        <translation>Joker:</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>. </source>
        <translation>. </translation>
    </message>
</context>
<context>
    <name>ardovance::ui::OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Share Limit:</source>
        <translation>Aktienlimit:</translation>
    </message>
    <message>
        <source>Blank Pieces</source>
        <translation>Joker</translation>
    </message>
    <message>
        <source>Pay Dividends</source>
        <translation>Dividenden zahlen</translation>
    </message>
    <message>
        <source>Hide Chits on Play</source>
        <translation>Plättchen nach dem Legen verdecken</translation>
    </message>
    <message>
        <source>Number of Chits:</source>
        <translation>Zahl der Plättchen:</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Starting Cash:</source>
        <translation>Startbargeld:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::QtDialogService</name>
    <message>
        <source>Play the &amp;Hint</source>
        <translation>Hinweis &amp;befolgen</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::RemoteLink</name>
    <message>
        <source>%1 is away</source>
        <translation>%1 ist abwesend</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <translation>Warten auf %1...</translation>
    </message>
    <message>
        <source>You have a seat at a table on the network. Leave it and quit?

The seat is kept for you for a while: Network &gt; Join Game takes you back to it.</source>
        <translation>Sie haben einen Platz an einem Tisch im Netzwerk. Verlassen und beenden?

Der Platz bleibt eine Weile für Sie frei: Netzwerk &gt; Spiel beitreten bringt Sie dorthin zurück.</translation>
    </message>
    <message>
        <source>This is not offered at a table on the network. Leave the game (Network &gt; Leave Game) to play at this window alone again.</source>
        <translation>Das gibt es an einem Tisch im Netzwerk nicht. Verlassen Sie das Spiel (Netzwerk &gt; Spiel verlassen), um wieder allein an diesem Fenster zu spielen.</translation>
    </message>
    <message>
        <source>You host this table. Quitting ends it for every player at it. Quit?</source>
        <translation>Sie richten diesen Tisch aus. Beenden Sie, endet er für alle Spieler daran. Beenden?</translation>
    </message>
    <message>
        <source>the server did not answer</source>
        <translation>der Server hat nicht geantwortet</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::Ribbon</name>
    <message>
        <source>&amp;End</source>
        <translation>&amp;Ende</translation>
    </message>
    <message>
        <source>&amp;Disc.</source>
        <translation>Abwerfen (&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Buy/Sell</source>
        <translation>Kauf/Verk. (&amp;B)</translation>
    </message>
    <message>
        <source>H&amp;ide Chits</source>
        <translation>Verdecken (&amp;I)</translation>
    </message>
    <message>
        <source>V&amp;iew Chits</source>
        <translation>Ze&amp;igen</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::ShareOptionDialog</name>
    <message>
        <source>Merger: Share Options</source>
        <translation>Fusion: Aktienoptionen</translation>
    </message>
    <message>
        <source>is defunct.  Do you wish to:</source>
        <translation>ist aufgelöst.  Möchten Sie:</translation>
    </message>
    <message>
        <source>Sell your shares for current price</source>
        <translation>Ihre Aktien zum aktuellen Kurs verkaufen</translation>
    </message>
    <message>
        <source>Trade your shares 1 for 2</source>
        <translation>Ihre Aktien tauschen: 1 neue für 2 alte</translation>
    </message>
    <message>
        <source>Keep shares in company</source>
        <translation>Aktien der Gesellschaft behalten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::ShareStatsDialog</name>
    <message>
        <source>Share and Monetary Holdings, by Player</source>
        <translation>Aktien- und Geldbesitz nach Spieler</translation>
    </message>
    <message>
        <source>Shares</source>
        <translation>Aktien</translation>
    </message>
    <message>
        <source>T.Value</source>
        <translation>Ges.Wert</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Bargeld</translation>
    </message>
    <message>
        <source>Wealth</source>
        <translation>Vermögen</translation>
    </message>
    <message>
        <source>Company to Display:</source>
        <translation>Gezeigte Gesellschaft:</translation>
    </message>
    <message>
        <source>%1, %2 shares, value %3, cash %4, wealth %5</source>
        <translation>%1, %2 Aktien, Wert %3, Bargeld %4, Vermögen %5</translation>
    </message>
    <message>
        <source>. </source>
        <translation>. </translation>
    </message>
</context>
<context>
    <name>ardovance::ui::ShareTradeDialog</name>
    <message>
        <source>Buy and Sell Shares</source>
        <translation>Aktien kaufen und verkaufen</translation>
    </message>
    <message>
        <source>To Buy</source>
        <translation>Kaufen</translation>
    </message>
    <message>
        <source>To Sell</source>
        <translation>Verkaufen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Gesellschaft:</translation>
    </message>
    <message>
        <source>Shares:</source>
        <translation>Aktien:</translation>
    </message>
    <message>
        <source>Owned:</source>
        <translation>Im Besitz:</translation>
    </message>
    <message>
        <source>Fewer shares</source>
        <translation>Weniger Aktien</translation>
    </message>
    <message>
        <source>More shares</source>
        <translation>Mehr Aktien</translation>
    </message>
    <message>
        <source>Owned: %1</source>
        <translation>Im Besitz: %1</translation>
    </message>
    <message>
        <source>Buying %1</source>
        <translation>%1 kaufen</translation>
    </message>
    <message>
        <source>Selling %1</source>
        <translation>%1 verkaufen</translation>
    </message>
    <message numerus="yes">
        <source>%n owned</source>
        <translation>
            <numerusform>%n im Besitz</numerusform>
            <numerusform>%n im Besitz</numerusform>
        </translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>ardovance::ui::StandingsDock</name>
    <message>
        <source>Human</source>
        <translation>Mensch</translation>
    </message>
    <message>
        <source>Dumb</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>Schlau</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Standings</source>
        <translation>Spielstand</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>Bargeld</translation>
    </message>
    <message>
        <source>Net Worth</source>
        <translation>Vermögen</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::StatisticsWindow</name>
    <message>
        <source>Played</source>
        <translation>Gespielt</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Gewonnen</translation>
    </message>
    <message>
        <source>Best Wealth</source>
        <translation>Bestes Vermögen</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>By &amp;player:</source>
        <translation>Nach &amp;Spieler:</translation>
    </message>
    <message>
        <source>By &amp;computer kind:</source>
        <translation>Nach &amp;Computerart:</translation>
    </message>
    <message>
        <source>Games played: %1</source>
        <translation>Gespielte Spiele: %1</translation>
    </message>
    <message>
        <source>Games of this session not yet on the record: %1 (%2). They are added as soon as the record can be written again.</source>
        <translation>Spiele dieser Sitzung, die noch nicht aufgezeichnet sind: %1 (%2). Sie werden aufgenommen, sobald die Aufzeichnung wieder geschrieben werden kann.</translation>
    </message>
</context>
<context>
    <name>ardovance::ui::TurnLogDock</name>
    <message>
        <source>Turn Log</source>
        <translation>Zugprotokoll</translation>
    </message>
</context>
</TS>
