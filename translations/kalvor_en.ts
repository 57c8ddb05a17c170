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
    <message>
        <source>Dezimalzeichen ist der Punkt: 1.5</source>
        <translation>The decimal separator is the point: 1.5</translation>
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
        <source>m und n dürfen nicht beide 0 sein!</source>
        <translation>m and n must not both be 0!</translation>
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
    <message>
        <source>unbekannter Schlüssel!</source>
        <translation>unknown key!</translation>
    </message>
    <message>
        <source>Schlüssel doppelt, der letzte gilt!</source>
        <translation>key given twice, the last one counts!</translation>
    </message>
    <message>
        <source>Link zu lang!</source>
        <translation>link too long!</translation>
    </message>
    <message>
        <source>außerhalb des erlaubten Bereichs, auf den Grenzwert gesetzt!</source>
        <translation>outside the allowed range, set to the nearer limit!</translation>
    </message>
    <message>
        <source>εr: ungültiger Wert!</source>
        <translation>εr: invalid value!</translation>
    </message>
    <message>
        <source>σ: ungültiger Wert!</source>
        <translation>σ: invalid value!</translation>
    </message>
    <message>
        <source>tan δ: ungültiger Wert!</source>
        <translation>tan δ: invalid value!</translation>
    </message>
</context>
<context>
    <name>Metals</name>
    <message>
        <source>Silber</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Kupfer</source>
        <translation>Copper</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Aluminium</source>
        <translation>Aluminium</translation>
    </message>
    <message>
        <source>Messing</source>
        <translation>Brass</translation>
    </message>
    <message>
        <source>Nickel</source>
        <translation>Nickel</translation>
    </message>
    <message>
        <source>Zinn</source>
        <translation>Tin</translation>
    </message>
    <message>
        <source>Edelstahl</source>
        <translation>Stainless steel</translation>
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
    <message>
        <source>Wände, von außen gesehen</source>
        <translation>Walls, seen from outside</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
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
    <message>
        <source>Lizenz: proprietär, alle Rechte vorbehalten</source>
        <translation>Licence: proprietary, all rights reserved</translation>
    </message>
    <message>
        <source>Qt %1 (beim Bau), Qt %2 (zur Laufzeit)</source>
        <translation>Qt %1 (built with), Qt %2 (running on)</translation>
    </message>
    <message>
        <source>Seite für Links: %1</source>
        <translation>Page for links: %1</translation>
    </message>
</context>
<context>
    <name>kalvor::CAnimationDialog</name>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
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
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>&amp;Perioden pro Sekunde:</source>
        <translation>&amp;Periods per second:</translation>
    </message>
</context>
<context>
    <name>kalvor::CExtGraphicsDialog</name>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>⟨Sz⟩ Leistungsdichte (Mittel)</source>
        <translation>⟨Sz⟩ power density (mean)</translation>
    </message>
    <message>
        <source>|E|² (Augenblick)</source>
        <translation>|E|² (instant)</translation>
    </message>
    <message>
        <source>|H|² (Augenblick)</source>
        <translation>|H|² (instant)</translation>
    </message>
    <message>
        <source>w Energiedichte (Augenblick)</source>
        <translation>w energy density (instant)</translation>
    </message>
    <message>
        <source>⟨w⟩ Energiedichte (Mittel)</source>
        <translation>⟨w⟩ energy density (mean)</translation>
    </message>
    <message>
        <source>Feldstärke-Unterlage (bei 1 W)</source>
        <translation>Field strength underlay (at 1 W)</translation>
    </message>
    <message>
        <source>x,y:</source>
        <translation>x,y:</translation>
    </message>
    <message>
        <source>y,z:</source>
        <translation>y,z:</translation>
    </message>
    <message>
        <source>x,z:</source>
        <translation>x,z:</translation>
    </message>
    <message>
        <source>Längsschnitte: Feldlinien des Schnitts (&amp;exakt)</source>
        <translation>Longitudinal cuts: &amp;exact lines of the cut</translation>
    </message>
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
    <message>
        <source>J(Wand):</source>
        <translation>J(wall):</translation>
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
    <message>
        <source>Farbe des Hintergrunds</source>
        <translation>Colour of the background</translation>
    </message>
    <message>
        <source>Farbe des H-Felds</source>
        <translation>Colour of the H field</translation>
    </message>
    <message>
        <source>Farbe des Leiters</source>
        <translation>Colour of the conductor</translation>
    </message>
    <message>
        <source>Farbe des E-Felds</source>
        <translation>Colour of the E field</translation>
    </message>
    <message>
        <source>Farbe der Schnittlinien</source>
        <translation>Colour of the cut lines</translation>
    </message>
    <message>
        <source>Farbe der Legende</source>
        <translation>Colour of the legend</translation>
    </message>
    <message>
        <source>Wandströme</source>
        <translation>Wall currents</translation>
    </message>
    <message>
        <source>Seiten&amp;ansicht</source>
        <translation>&amp;Side view</translation>
    </message>
    <message>
        <source>&amp;Draufsicht</source>
        <translation>To&amp;p view</translation>
    </message>
    <message>
        <source>&amp;Wandansicht</source>
        <translation>&amp;Walls unrolled</translation>
    </message>
    <message>
        <source>St&amp;rom:</source>
        <translation>C&amp;urrent:</translation>
    </message>
    <message>
        <source>Farbe der Wandströme</source>
        <translation>Colour of the wall currents</translation>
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
        <translation>Wavelength λ0:</translation>
    </message>
    <message>
        <source>Norm-Hohlleiter:</source>
        <translation>Standard waveguide:</translation>
    </message>
    <message>
        <source>Frequenz f:</source>
        <translation>Frequency f:</translation>
    </message>
    <message>
        <source>Unterhalb der Grenzfrequenz &amp;gedämpft darstellen</source>
        <translation>Show below cut-off as &amp;evanescent</translation>
    </message>
    <message>
        <source>GHz</source>
        <translation>GHz</translation>
    </message>
    <message>
        <source>benutzerdefiniert</source>
        <translation>user-defined</translation>
    </message>
    <message>
        <source>%1: %2 × %3 mm, %4–%5 GHz</source>
        <translation>%1: %2 × %3 mm, %4–%5 GHz</translation>
    </message>
    <message>
        <source>Frequenz: ungültiger Wert!</source>
        <translation>Frequency: invalid value!</translation>
    </message>
    <message>
        <source>Füll&amp;ung und Wände:</source>
        <translation>&amp;Filling and walls:</translation>
    </message>
    <message>
        <source>ε&amp;r:</source>
        <translation>ε&amp;r:</translation>
    </message>
    <message>
        <source>ta&amp;n δ:</source>
        <translation>ta&amp;n δ:</translation>
    </message>
    <message>
        <source>Wandmeta&amp;ll:</source>
        <translation>Wall meta&amp;l:</translation>
    </message>
    <message>
        <source>Leit&amp;fähigkeit σ:</source>
        <translation>Con&amp;ductivity σ:</translation>
    </message>
    <message>
        <source>%1: %2 S/m</source>
        <translation>%1: %2 S/m</translation>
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
    <message>
        <source>%1 ist bei f = %2 GHz nicht ausbreitungsfähig: ihre Grenzfrequenz ist fc = %3 GHz.</source>
        <translation>%1 does not propagate at f = %2 GHz: its cut-off frequency is fc = %3 GHz.</translation>
    </message>
    <message>
        <source>&amp;Neu zeichnen</source>
        <translation>&amp;Redraw</translation>
    </message>
    <message>
        <source>&amp;Kenndaten</source>
        <translation>&amp;Characteristics</translation>
    </message>
    <message>
        <source>&amp;Modenspektrum…</source>
        <translation>&amp;Mode spectrum…</translation>
    </message>
    <message>
        <source>Datei &amp;speichern</source>
        <translation>&amp;Save file</translation>
    </message>
    <message>
        <source>&amp;Animation</source>
        <translation>&amp;Animation</translation>
    </message>
    <message>
        <source>Anima&amp;tion…</source>
        <translation>Anima&amp;tion…</translation>
    </message>
    <message>
        <source>Zustand beim &amp;letzten Beenden</source>
        <translation>State at &amp;last exit</translation>
    </message>
</context>
<context>
    <name>kalvor::ModeSpectrum</name>
    <message>
        <source>Modenspektrum</source>
        <translation>Mode spectrum</translation>
    </message>
    <message>
        <source>%1: Grenzfrequenz fc = %2 GHz</source>
        <translation>%1: cutoff frequency fc = %2 GHz</translation>
    </message>
    <message>
        <source>ausbreitungsfähig bei dieser Frequenz</source>
        <translation>propagates at this frequency</translation>
    </message>
    <message>
        <source>unterhalb der Grenzfrequenz: nicht ausbreitungsfähig</source>
        <translation>below its cutoff frequency: does not propagate</translation>
    </message>
    <message>
        <source>Diese Mode kann nicht gezeichnet werden (m = 0).</source>
        <translation>This mode cannot be drawn (m = 0).</translation>
    </message>
    <message>
        <source>Diese Mode wird gezeichnet.</source>
        <translation>This mode is drawn.</translation>
    </message>
    <message>
        <source>Klicken wählt diese Mode.</source>
        <translation>Click to choose this mode.</translation>
    </message>
    <message>
        <source>ausbreitungsfähig</source>
        <translation>propagating</translation>
    </message>
    <message>
        <source>gesperrt</source>
        <translation>cut off</translation>
    </message>
    <message>
        <source>Betriebsfrequenz</source>
        <translation>Operating frequency</translation>
    </message>
    <message>
        <source>kursiv: nicht darstellbar</source>
        <translation>italic: cannot be drawn</translation>
    </message>
    <message>
        <source>GHz</source>
        <translation>GHz</translation>
    </message>
    <message>
        <source>f = %1 GHz</source>
        <translation>f = %1 GHz</translation>
    </message>
    <message>
        <source>Moden bis %1 GHz, a × b = %2 × %3 mm</source>
        <translation>Modes up to %1 GHz, a × b = %2 × %3 mm</translation>
    </message>
    <message>
        <source>%1, gefüllt mit εr = %2</source>
        <translation>%1, filled with εr = %2</translation>
    </message>
</context>
<context>
    <name>kalvor::ModeTexts</name>
    <message>
        <source>kein Einmodenbereich: %1 und %2 entartet</source>
        <translation>no single-mode band: %1 and %2 degenerate</translation>
    </message>
</context>
<context>
    <name>kalvor::PictureExportCommands</name>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Bild wird exportiert…</source>
        <translation>Exporting the picture…</translation>
    </message>
    <message>
        <source>Bild wird kopiert…</source>
        <translation>Copying the picture…</translation>
    </message>
    <message>
        <source>Bild wird gedruckt…</source>
        <translation>Printing the picture…</translation>
    </message>
    <message>
        <source>Druckvorschau wird vorbereitet…</source>
        <translation>Preparing the print preview…</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Bild &amp;exportieren…</source>
        <translation>E&amp;xport picture…</translation>
    </message>
    <message>
        <source>&amp;Drucken…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Druck&amp;vorschau…</source>
        <translation>Print pre&amp;view…</translation>
    </message>
    <message>
        <source>&amp;Bild kopieren</source>
        <translation>&amp;Copy picture</translation>
    </message>
</context>
<context>
    <name>kalvor::PictureView</name>
    <message>
        <source>Angehalten — F5 zeichnet neu</source>
        <translation>Stopped — F5 redraws</translation>
    </message>
</context>
<context>
    <name>kalvor::QtUiServices</name>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG-Vektorgrafik (*.svg)</source>
        <translation>SVG vector graphics (*.svg)</translation>
    </message>
    <message>
        <source>SVG-Vektorgrafik, komprimiert (*.svgz)</source>
        <translation>SVG vector graphics, compressed (*.svgz)</translation>
    </message>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Bild exportieren</source>
        <translation>Export picture</translation>
    </message>
</context>
<context>
    <name>kalvor::ReadoutPanel</name>
    <message>
        <source>Kenndaten</source>
        <translation>Characteristics</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>f</source>
        <translation>f</translation>
    </message>
    <message>
        <source>GHz</source>
        <translation>GHz</translation>
    </message>
    <message>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>λ0</source>
        <translation>λ0</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Freiraumwellenlänge</source>
        <translation>Free-space wavelength</translation>
    </message>
    <message>
        <source>fc</source>
        <translation>fc</translation>
    </message>
    <message>
        <source>Grenzfrequenz der Mode</source>
        <translation>Cutoff frequency of the mode</translation>
    </message>
    <message>
        <source>λc</source>
        <translation>λc</translation>
    </message>
    <message>
        <source>Grenzwellenlänge der Mode</source>
        <translation>Cutoff wavelength of the mode</translation>
    </message>
    <message>
        <source>kz</source>
        <translation>kz</translation>
    </message>
    <message>
        <source>rad/m</source>
        <translation>rad/m</translation>
    </message>
    <message>
        <source>Ausbreitungskonstante in Längsrichtung</source>
        <translation>Propagation constant along the guide</translation>
    </message>
    <message>
        <source>λg</source>
        <translation>λg</translation>
    </message>
    <message>
        <source>Hohlleiterwellenlänge</source>
        <translation>Guide wavelength</translation>
    </message>
    <message>
        <source>vp/c0</source>
        <translation>vp/c0</translation>
    </message>
    <message>
        <source>Phasengeschwindigkeit bezogen auf die Lichtgeschwindigkeit</source>
        <translation>Phase velocity relative to the speed of light</translation>
    </message>
    <message>
        <source>vg/c0</source>
        <translation>vg/c0</translation>
    </message>
    <message>
        <source>Gruppengeschwindigkeit bezogen auf die Lichtgeschwindigkeit</source>
        <translation>Group velocity relative to the speed of light</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Ω</source>
        <translation>Ω</translation>
    </message>
    <message>
        <source>Feldwellenwiderstand</source>
        <translation>Wave impedance</translation>
    </message>
    <message>
        <source>f/fc</source>
        <translation>f/fc</translation>
    </message>
    <message>
        <source>Frequenz bezogen auf die Grenzfrequenz</source>
        <translation>Frequency relative to the cutoff frequency</translation>
    </message>
    <message>
        <source>Einmodenbereich</source>
        <translation>Single-mode range</translation>
    </message>
    <message>
        <source>Einmodenbereich des Hohlleiters: von der niedrigsten bis zur zweitniedrigsten Grenzfrequenz</source>
        <translation>Single-mode range of the guide: from the lowest to the second-lowest cutoff frequency</translation>
    </message>
    <message>
        <source>keine Ausbreitung (unterhalb der Grenzfrequenz), keine Leistungsübertragung
Dämpfung α = %1 Np/m = %2 dB/m
1/e nach %3 mm, 20 dB nach %4 mm</source>
        <translation>cut off: no propagation (below the cutoff frequency), no power transport
attenuation α = %1 Np/m = %2 dB/m
1/e after %3 mm, 20 dB after %4 mm</translation>
    </message>
    <message>
        <source>keine Leitung</source>
        <translation>no waveguide</translation>
    </message>
    <message>
        <source>αc</source>
        <translation>αc</translation>
    </message>
    <message>
        <source>dB/m</source>
        <translation>dB/m</translation>
    </message>
    <message>
        <source>Dämpfung durch die Wände (Leitfähigkeit σ); – nahe der Grenzfrequenz</source>
        <translation>Attenuation by the walls (conductivity σ); – close to the cut-off frequency</translation>
    </message>
    <message>
        <source>αd</source>
        <translation>αd</translation>
    </message>
    <message>
        <source>Dämpfung durch die Füllung (tan δ); – nahe der Grenzfrequenz</source>
        <translation>Attenuation by the filling (tan δ); – close to the cut-off frequency</translation>
    </message>
    <message>
        <source>τg</source>
        <translation>τg</translation>
    </message>
    <message>
        <source>ns/m</source>
        <translation>ns/m</translation>
    </message>
    <message>
        <source>Gruppenlaufzeit je Meter, 1/vg</source>
        <translation>Group delay per metre, 1/vg</translation>
    </message>
    <message>
        <source>Pmax</source>
        <translation>Pmax</translation>
    </message>
    <message>
        <source>MW</source>
        <translation>MW</translation>
    </message>
    <message>
        <source>Leistung, bei der die Feldstärke irgendwo die Durchbruchfeldstärke der Luft erreicht (3 MV/m)</source>
        <translation>Power at which the field strength somewhere reaches the breakdown field strength of air (3 MV/m)</translation>
    </message>
</context>
<context>
    <name>kalvor::StateLinkCommands</name>
    <message>
        <source>Lin&amp;k kopieren</source>
        <translation>Copy lin&amp;k</translation>
    </message>
    <message>
        <source>Seitenadresse für Links</source>
        <translation>Page address for links</translation>
    </message>
    <message>
        <source>Adresse der Seite, vor die &quot;Link kopieren&quot; den Zustand setzt (leer: nur der Zustand):</source>
        <translation>Address of the page that &quot;Copy link&quot; puts before the state (empty: the state alone):</translation>
    </message>
    <message>
        <source>Seiten&amp;adresse für Links…</source>
        <translation>Page &amp;address for links…</translation>
    </message>
</context>
</TS>
