<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>DataExchange</name>
    <message>
        <source>Geben Sie bitte eine ganze Zahl ein.</source>
        <translation>Please enter a whole number.</translation>
    </message>
    <message>
        <source>Geben Sie bitte eine Zahl ein.</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>Geben Sie bitte eine ganze Zahl zwischen %1 und %2 ein.</source>
        <translation>Please enter a whole number between %1 and %2.</translation>
    </message>
    <message>
        <source>Geben Sie bitte eine Zahl zwischen %1 und %2 ein.</source>
        <translation>Please enter a number between %1 and %2.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Kalvor-Einstellungen (*.kcf)</source>
        <translation>Kalvor settings (*.kcf)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>m: ungültiger Wert!</source>
        <translation>m: invalid value!</translation>
    </message>
    <message>
        <source>n: ungültiger Wert!</source>
        <translation>n: invalid value!</translation>
    </message>
    <message>
        <source>n: ungültiger Wert für E-Welle!</source>
        <translation>n: invalid value for a TM wave (E wave)!</translation>
    </message>
    <message>
        <source>a: ungültiger Wert!</source>
        <translation>a: invalid value!</translation>
    </message>
    <message>
        <source>b: ungültiger Wert!</source>
        <translation>b: invalid value!</translation>
    </message>
    <message>
        <source>c: ungültiger Wert!</source>
        <translation>c: invalid value!</translation>
    </message>
    <message>
        <source>z0: ungültiger Wert!</source>
        <translation>z0: invalid value!</translation>
    </message>
    <message>
        <source>kz: ungültiger Wert!</source>
        <translation>kz: invalid value!</translation>
    </message>
    <message>
        <source>Freie Wellenlänge; ungültiger Wert!</source>
        <translation>Free-space wavelength: invalid value!</translation>
    </message>
    <message>
        <source>Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!</source>
        <translation>Invalid values, or outside the range in which the wave can propagate!</translation>
    </message>
    <message>
        <source>Error opening file:</source>
        <translation>Error opening file:</translation>
    </message>
    <message>
        <source>Error writing file:</source>
        <translation>Error writing file:</translation>
    </message>
    <message>
        <source>Error reading file:</source>
        <translation>Error reading file:</translation>
    </message>
    <message>
        <source>Error: wrong file!</source>
        <translation>Error: wrong file!</translation>
    </message>
    <message>
        <source>Error: wrong file version!</source>
        <translation>Error: wrong file version!</translation>
    </message>
    <message>
        <source>ungültiger Wert!</source>
        <translation>invalid value!</translation>
    </message>
    <message>
        <source>ungültiger Wert für E-Welle!</source>
        <translation>invalid value for a TM wave (E wave)!</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Zu viele Berechnungen: bitte Feldlinienanzahl, Schrittgenauigkeit oder Modenindizes verringern.</source>
        <translation>Too many calculations: please reduce the number of field lines, the step precision or the mode indices.</translation>
    </message>
    <message>
        <source>H-Feldlinien</source>
        <translation>H field lines</translation>
    </message>
    <message>
        <source>E-Feldlinien</source>
        <translation>E field lines</translation>
    </message>
</context>
<context>
    <name>kalvor::CAboutDialog</name>
    <message>
        <source>Info über Kalvor</source>
        <translation>About Kalvor</translation>
    </message>
    <message>
        <source>Kalvor Version 1.05</source>
        <translation>Kalvor version 1.05</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kalvor::CExtGraphicsDialog</name>
    <message>
        <source>Erweiterte Grafik-Einstellungen</source>
        <translation>Extended graphics settings</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Feldlinien</source>
        <translation>Field lines</translation>
    </message>
    <message>
        <source>Feldlinienanzahl:</source>
        <translation>Line count:</translation>
    </message>
    <message>
        <source>Pfeile:</source>
        <translation>Arrows:</translation>
    </message>
    <message>
        <source>alle:</source>
        <translation>all:</translation>
    </message>
    <message>
        <source>einer:</source>
        <translation>one:</translation>
    </message>
    <message>
        <source>keiner:</source>
        <translation>none:</translation>
    </message>
    <message>
        <source>Pfeilgröße:</source>
        <translation>Arrow size:</translation>
    </message>
    <message>
        <source>Vordergrund:</source>
        <translation>In front:</translation>
    </message>
</context>
<context>
    <name>kalvor::CGraphicsDialog</name>
    <message>
        <source>Grafik-Einstellungen</source>
        <translation>Graphics settings</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Feldlinienart</source>
        <translation>Field line display</translation>
    </message>
    <message>
        <source>&amp;Farbstufen</source>
        <translation>&amp;Graded colours</translation>
    </message>
    <message>
        <source>&amp;Schwellwert</source>
        <translation>&amp;Threshold</translation>
    </message>
    <message>
        <source>&amp;Vollfarbe</source>
        <translation>&amp;Full colour</translation>
    </message>
    <message>
        <source>Farbeinstellungen</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Hinter&amp;grund:</source>
        <translation>&amp;Background:</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>&amp;Leiter:</source>
        <translation>Con&amp;ductor:</translation>
    </message>
    <message>
        <source>&amp;H-Feld:</source>
        <translation>&amp;H field:</translation>
    </message>
    <message>
        <source>&amp;E-Feld:</source>
        <translation>&amp;E field:</translation>
    </message>
    <message>
        <source>Intensitätsbetrachtung</source>
        <translation>Intensity reference</translation>
    </message>
    <message>
        <source>Einzelbetrachtungen</source>
        <translation>Each view on its own</translation>
    </message>
    <message>
        <source>Gesamtbetrachtung</source>
        <translation>All views together</translation>
    </message>
    <message>
        <source>Schnittlinien:</source>
        <translation>Cut lines:</translation>
    </message>
    <message>
        <source>Schrittgenauigkeit</source>
        <translation>Step precision</translation>
    </message>
    <message>
        <source>Berechnungen pro Punkt:</source>
        <translation>Calculations per point:</translation>
    </message>
    <message>
        <source>Legende:</source>
        <translation>Legend:</translation>
    </message>
    <message>
        <source>Verzögerungs-Modus</source>
        <translation>Delay mode</translation>
    </message>
    <message>
        <source>Pause pro Berechnung:</source>
        <translation>Pause per calculation:</translation>
    </message>
</context>
<context>
    <name>kalvor::CGuideDataDialog</name>
    <message>
        <source>Leitungs- und Wellendaten</source>
        <translation>Guide and wave data</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ab&amp;messungen:</source>
        <translation>Dimen&amp;sions:</translation>
    </message>
    <message>
        <source>Breite &amp;a:</source>
        <translation>Width &amp;a:</translation>
    </message>
    <message>
        <source>Höhe &amp;b:</source>
        <translation>Height &amp;b:</translation>
    </message>
    <message>
        <source>Länge &amp;c:</source>
        <translation>Length &amp;c:</translation>
    </message>
    <message>
        <source>Längsbeginn z0:</source>
        <translation>Start z0:</translation>
    </message>
    <message>
        <source>Feld&amp;typ:</source>
        <translation>Field t&amp;ype:</translation>
    </message>
    <message>
        <source>&amp;H-Welle (TE)</source>
        <translation>&amp;TE wave (H wave)</translation>
    </message>
    <message>
        <source>&amp;E-Welle (TM)</source>
        <translation>T&amp;M wave (E wave)</translation>
    </message>
    <message>
        <source>Eingangs&amp;welle:</source>
        <translation>Input &amp;wave:</translation>
    </message>
    <message>
        <source>Wellenzahl kz:</source>
        <translation>Wave number kz:</translation>
    </message>
    <message>
        <source>freie Wellenlänge:</source>
        <translation>Free-space wavelength:</translation>
    </message>
</context>
<context>
    <name>kalvor::CLineTypeDialog</name>
    <message>
        <source>Leitungsart</source>
        <translation>Line type</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Leitungsart</source>
        <translation>&amp;Line type</translation>
    </message>
    <message>
        <source>&amp;keine Leitung (Simulation aus)</source>
        <translation>&amp;No line (simulation off)</translation>
    </message>
    <message>
        <source>&amp;Rechteckhohlleiter</source>
        <translation>&amp;Rectangular waveguide</translation>
    </message>
</context>
<context>
    <name>kalvor::CMainDialog</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Datei &amp;laden</source>
        <translation>&amp;Load file</translation>
    </message>
    <message>
        <source>Datei speichern</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Leitung</source>
        <translation>&amp;Guide</translation>
    </message>
    <message>
        <source>Leitungs&amp;art</source>
        <translation>Line &amp;type</translation>
    </message>
    <message>
        <source>Leitungs- und Wellen&amp;daten</source>
        <translation>Guide and wave &amp;data</translation>
    </message>
    <message>
        <source>&amp;Anzeige</source>
        <translation>&amp;Display</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Er&amp;weitert</source>
        <translation>&amp;Extended</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>graphische Einstellungen</source>
        <translation>Graphics settings</translation>
    </message>
    <message>
        <source>zusätzliche Graphikoptionen</source>
        <translation>Additional graphics options</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Sie müssen zuerst ein Leiterart ausgewählt!</source>
        <translation>You must select a line type first!</translation>
    </message>
</context>
</TS>
