<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Allgemeine Geschäftsbedingungen</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>Abonnieren &amp; spielen</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Was ist neu</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRECHEN</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>AKTUALISIEREN</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>IN WARTUNG</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>UPDATE</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Kostenlos</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>Lizenz erforderlich</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>INSTALLIEREN &amp; SPIELEN</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>JETZT NEU STARTEN</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>MAUS</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>TASTATUR</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> UND </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Cloud Gaming</source>
        <translation>Cloud-Gaming</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Spiele High-End-Titel mit&lt;br/&gt;fast jedem Gerät in deiner Nähe</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Mit Facebook anmelden</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Mit Google anmelden</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>Neu bei Vantrelium?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Konto erstellen</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Deine E-Mail-Adresse ist nicht bestätigt</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Falsche Anmeldedaten</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Serverfehler, bitte versuche es später erneut</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Angemeldet bleiben</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Passwort vergessen?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Melde dich bei deinem Konto an</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>Probleme?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Passwort vergessen?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Gib die E-Mail-Adresse deines Kontos ein.&lt;br/&gt;Wir senden dir eine Nachricht mit Anweisungen.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>E-Mail-Adresse ist ungültig</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>Senden nicht möglich. Bitte versuche es später erneut</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>Passwort wieder eingefallen?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>Die E-Mail zum Zurücksetzen&lt;br/&gt;wurde gesendet!</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>Der Link zum Zurücksetzen wurde an deine E-Mail-Adresse gesendet:</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Folge den Anweisungen in der E-Mail, um dein Passwort zurückzusetzen.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>Keine E-Mail erhalten? Sieh in deinem Spam-Ordner nach oder &lt;a href=&quot;https://vantrelium.com&quot;&gt;sende die E-Mail erneut</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Zurück zur Anmeldung</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Mindestens 8 Zeichen</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Passwort wiederholen</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>Mit der Registrierung akzeptierst du die Bedingungen von Vantrelium:</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>Du hast schon ein Vantrelium-Konto?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>Die Reise beginnt!</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>Bestätige deine E-Mail-Adresse! Die Nachricht mit dem Aktivierungslink wurde gesendet an:</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>Keine E-Mail erhalten? Sieh in deinem Spam-Ordner nach oder</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>sende die Bestätigungs-E-Mail erneut</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>OH JE :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>NAJA...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>AUSGEZEICHNET</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Deine Internetverbindung scheint schwach zu sein.
Bitte befolge die Tipps unten.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>Deine Verbindung ist schwach; ein gutes Spielerlebnis können wir daher nicht garantieren.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>Nicht perfekt, aber du kannst trotzdem in guter Qualität spielen.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>Alles bestens! Du bist ganz nah an unseren Rechenzentren.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>VERBINDUNGSTEST</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>ERGEBNISSE DES VERBINDUNGSTESTS</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>BANDBREITE (Mbit/s)</translation>
    </message>
    <message>
        <source>MEASURED</source>
        <translation>GEMESSEN</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>EMPFOHLEN</translation>
    </message>
    <message>
        <source>LATENCY (MS)</source>
        <translation>LATENZ (MS)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>TIPPS FÜR EINE BESSERE VERBINDUNG</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;Nutze wenn möglich ein Kabel statt WLAN oder wechsle auf einen 5-GHz-Router&lt;/li&gt;&lt;li&gt;Beende laufende Downloads und schließe Programme, die das Internet belasten&lt;/li&gt;&lt;li&gt;Prüfe, ob jemand deine Verbindung mitnutzt, und bitte ihn freundlich, die Leitung nicht zu überlasten&lt;/li&gt;&lt;li&gt;Setze ein starkes WLAN-Passwort – Teilen mit den Nachbarn ist nett, aber teuer :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>Zur Startseite</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Erneut prüfen</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>ERWEITERTE EINSTELLUNGEN</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Verbindungsstatus im Spiel anzeigen</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Spiele immer im Vollbild starten</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Verbindung zu entfernten Regionen erlauben</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Absturzberichte der App teilen</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>Bei der Suche nach freien virtuellen Maschinen erhältst du Zugang zu mehr VMs, es kann aber zu Rucklern oder höherer Latenz kommen</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Sprache der Oberfläche</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Sprache ändern</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>AUDIOEINSTELLUNGEN</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>Keine Ausgabegeräte</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>CLIP-AUFNAHME</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>Meine Aufnahmen im Spiel</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Nimm kurze Clips im Spiel auf, bis zu 180 Sekunden lang. Mehr dazu in unserem &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Hilfe-Center&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>CLIP-ORDNER ÖFFNEN</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>TASTENKÜRZEL</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Klicke auf eine Kombination,&lt;br/&gt;um eine neue festzulegen. Drücke &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Enter&lt;/font&gt; zum Bestätigen.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>STANDARDKONFIGURATION</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Vollbild ein/aus</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Cursor freigeben</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Clip-Aufnahme ein/aus</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>BENUTZERHANDBUCH</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Mach eine kurze Tour durch die Oberfläche, um dich zurechtzufinden</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>DEMO STARTEN</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Mein Konto</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>Alles erledigt!</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>Das Passwort wurde geändert</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Spitzname</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Mann</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Frau</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>Nicht-binär</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Geschlecht</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Facebook-Link</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>ÄNDERUNGEN SPEICHERN</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>Bist du sicher?
Alle Änderungen gehen verloren</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>ZURÜCK ZUM BEARBEITEN</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>VERWERFEN</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>Alle Änderungen wurden gespeichert</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>PROFIL BEARBEITEN</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>bin ich überhaupt geboren?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Avatar ändern</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>BILD HOCHLADEN</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>ZUFÄLLIG</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Aktuelles Passwort</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Passwort bestätigen</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>AKTUELLE SITZUNG</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Aktive Geräte</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Andere Geräte</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Alle schließen</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Wähle deine Sprache</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Lange drücken</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>Diese Kombination wird bereits verwendet</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>MEINE ABONNEMENTS VERWALTEN</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>Meine Abonnements</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>DU KANNST SPIELEN</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>DU KANNST NICHT SPIELEN</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>FREIE ZEIT:</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Tarifdetails</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>Abonnementstatus</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>Es werden keine weiteren Zahlungen abgebucht</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>Wir versuchen, die Abbuchung durchzuführen</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>Die nächste Abbuchung erfolgt planmäßig</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>GAST</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;Um zu spielen, brauchst du ein&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;Abonnement&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Abonniere und spiele ohne Einschränkungen</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>ABONNIEREN</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Ablaufdatum</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Nächstes Zahlungsdatum:</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>Abonniere jetzt und spiele ohne Einschränkungen!</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Bitte bewerte dein Erlebnis</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Wähle die Note mit dem Steuerkreuz</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>BITTE WARTEN...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>LADEN</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>AKTUALISIERUNG</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>Meine Spiele</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>SPIEL WURDE HINZUGEFÜGT</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>SPIEL WURDE ENTFERNT</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>Du findest es unter Meine Spiele</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>Du kannst es jederzeit wieder aus dem Store hinzufügen</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Spiele suchen</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Keine Ergebnisse gefunden</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Absturzberichte</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>Die Änderung wird nach dem Neustart der App wirksam</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>CLOUD-SPEICHERSTÄNDE</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>Dein Fortschritt wird auf den Servern der Spieleplattform gespeichert</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>LOKALE SPEICHERSTÄNDE</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>Dein Fortschritt wird auf unseren Servern gespeichert</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>KEINE SPEICHERSTÄNDE</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>Dieses Spiel speichert keinen Fortschritt</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>Bild konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>Konto erforderlich, um dieses Spiel zu spielen</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>ENTFERNEN</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>SPIEL HOLEN</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>ÄHNLICHE SPIELE</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Erscheinungsdatum:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Publisher:</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Offizielle Spielseite</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Neueste</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>A bis Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>Z bis A</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Beliebt</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>Alle Genres</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>Alle Plattformen</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>Der Dienst wird gewartet</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>Wir sind bald zurück</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>Deine App ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Hol dir die neuesten Verbesserungen für mehr Leistung.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>Keine Updates erforderlich</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Etwas ist schiefgelaufen, bitte versuche es später</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Aktualisierung, bitte warten</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>Oh je! Wir erreichen die Vantrelium-Cloud nicht!</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>Bitte prüfe deine Internetverbindung und versuche es erneut!</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Neu verbinden</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>CURSOR FREIGEBEN:</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Esc lange drücken</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>CURSOR-FREIGABE</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>VOLLBILD EIN/AUS:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Mein Konto löschen</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Nächster Tab</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Vorheriger Tab</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>IM ANGEBOT</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>GRATIS-WOCHENENDE</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>Mehr Infos</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>Du hast Spielzeit&lt;br/&gt;geschenkt bekommen!</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Nutze sie gut, teste dein Lieblingsspiel – wir freuen uns, dich danach unter unseren Abonnenten zu sehen!</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>Alles klar</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>Diese Daten sind für unser Entwicklerteam sehr wichtig, um dein Erlebnis zu verbessern und dir bei Bedarf helfen zu können</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>Diese Einstellung kannst du im Bereich Einstellungen deines Profils ändern</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>mins</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Virtual machine found</source>
        <translation>Virtuelle Maschine gefunden</translation>
    </message>
    <message>
        <source>Time’s out</source>
        <translation>Zeit abgelaufen</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Hoppla</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Suche nach der nächsten freien virtuellen Maschine</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Platz in der Warteschlange:</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Kostenlose Testphase:</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>Überspringe die Wartezeit und spiele ohne Einschränkungen!</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>Du kannst das Spiel jetzt starten</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>Die Verbindung wurde getrennt</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>Du wurdest vom Administrator aus der Warteschlange entfernt. Grund:</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>Das Spiel wurde an anderer Stelle gestartet</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>Du bist dabei, die Warteschlange zu verlassen</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Geschätzte Wartezeit:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>Dein Fortschritt&lt;br/&gt;könnte verloren gehen</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Achte darauf, das Spiel richtig zu beenden</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>App schließen</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Navigiere mit dem Steuerkreuz durch das Menü</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>wer bin ich?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>Keine Eingabegeräte</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>MAUS FREIGEBEN:</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> AUF DER TASTATUR</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>SYSTEMTASTEN HALTEN</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>AM CONTROLLER</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>SUCHE NACH DEM NÄCHSTEN RECHENZENTRUM...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>VERBINDUNG ZUM SERVER...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>DEINE SPEICHERDATEN WERDEN VORBEREITET...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>Die Sitzung wird beendet nach</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 Minuten Inaktivität</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Speicherstände</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>Um den Fortschritt zu speichern,&lt;br/&gt;beende das Spiel bitte richtig</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Inaktivität</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>Keine freien virtuellen Maschinen in deiner Region</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>Möchtest du dich mit anderen Regionen verbinden?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>Die Streamqualität kann schwanken</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Sitzungsinfo</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Statistik anzeigen</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>Sitzungs-ID</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Sitzung beenden</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>ALLGEMEINE EINSTELLUNGEN</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Clip-Aufnahme</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Kurze Clips bis zu 3 Min. Die Aufnahme kann die Streamqualität deutlich beeinträchtigen und braucht freien Speicherplatz.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Aufnehmen/Stopp</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>VIDEOEINSTELLUNGEN</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>AUF STANDARD ZURÜCKSETZEN</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Erweiterte Infos ausblenden</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Erweiterte Infos anzeigen</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>Die Verbindung zum Server ist instabil. Die Sitzungsqualität kann sinken.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>VERSTANDEN</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbit/s</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>Stream-FPS</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>Dekodierte FPS</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Latenz</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>Wir erkennen keine Aktivität</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>Die aktuelle Sitzung endet in</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>ICH BIN NOCH DA</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>Der Clip konnte nicht gespeichert werden. Bitte prüfe den freien Speicherplatz und versuche es erneut.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Verarbeitung...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Gespeichert!</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Nächstes Abrechnungsdatum</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Aktivierungsdatum</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Letztes Abrechnungsdatum</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Abonnements verwalten</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>DIE VERBINDUNG ZUM SERVER IST NICHT STABIL</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>Es gibt vielleicht ein Problem mit deiner Netzwerkverbindung oder den Geräteeinstellungen, oder du bist zu weit von unseren Servern entfernt</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>Diese Warteschlange ist nicht mehr aktiv. Bitte versuche es erneut</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>Du stehst in der Warteschlange</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Sitzung beenden</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>Bist du sicher?
Alle ungespeicherten Daten gehen verloren</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Bitte nutze eine Zusatztaste (Umschalt/Alt/Strg) + eine beliebige andere Taste.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>DANKE FÜRS SPIELEN!</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>Bis bald!</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Aktiviere dein
Abonnement</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Wähle deinen Tarif&lt;br/&gt;und leg los</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>VORERST ÜBERSPRINGEN</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Dein Spielfortschritt wird gespeichert...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>Dein vorheriges Spiel wird gerade gespeichert.&lt;br/&gt;Versuche es etwas später erneut.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>Benutzer ist gesperrt</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Bitte wende dich an unser Support-Team.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>Die vorherige Sitzung wird beendet</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>Läuft dieses Spiel vielleicht schon?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>Möchtest du eine neue Sitzung starten?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>Das Spiel läuft:</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>Möchtest du dieses Spiel weiterspielen?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>Möchtest du ein neues Spiel starten?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>WIR KONNTEN DICH NICHT VERBINDEN</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>Es gibt vielleicht ein Problem mit deiner Netzwerkverbindung oder den Geräteeinstellungen</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>Der Hardware-Decoder fehlt oder ist defekt. Die Streamqualität kann leiden.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>OK, LOS GEHT&apos;S</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Einrichtung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Bitte prüfe, dass dein Gerät nicht exklusiv von einer anderen Anwendung belegt ist.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Möchtest du wirklich gehen?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>Abmelden des Benutzers fehlgeschlagen</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Bitte wähle ein neues Avatarbild</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>Spielinformationen konnten nicht geladen werden, bitte versuche es später erneut.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>Das Spiel konnte nicht zur Liste hinzugefügt werden
Bitte versuche es später erneut</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>Das Spiel konnte nicht aus der Liste entfernt werden
Bitte versuche es später erneut</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>Gateways konnten nicht geladen werden. Bitte versuche es später erneut.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Beachte, dass dieses Spiel ein Startlimit eines Drittanbieters hat </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Bevor du startest</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>Mehr lesen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Mit Vantrelium spielst du deine Spiele auf unseren Servern&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;Um dieses Spiel zu spielen,&lt;br/&gt;musst du dich anmelden bei deinem&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>Wir bitten um Entschuldigung</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>Wir konnten dein Spiel nicht starten.&lt;br/&gt;Bitte versuche es etwas später erneut.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>LEIDER KEINE RESSOURCEN VERFÜGBAR</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Bitte versuche es später erneut</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>HOPPLA... ETWAS IST SCHIEFGELAUFEN</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Unser Support-Team hilft gern, sag ihm Bescheid!</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Streaming</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Changing FPS may lead to temporary stream freeze</source>
        <translation>Eine Änderung der FPS kann den Stream kurz einfrieren</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>Kann je nach tatsächlicher Internetgeschwindigkeit variieren</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>Weitere Informationen zu diesem Spiel findest du unter</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>Alle Rechte an den Spielen und ihren Inhalten liegen bei den Publishern und anderen jeweiligen Eigentümern. Du kannst ein Spiel mit dem Vantrelium-Remote-Gaming-Desktop nur starten, wenn du es bei einem offiziellen Händler kaufst.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Upgrade auf Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Cursor sperren</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Scrolle mit den &lt;b&gt;Triggern&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Tray-Symbol anzeigen</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Scanne den QR-Code mit deinem Handy</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>QR-Zugang</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Gesichert</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Automatisch mit dem Netzwerk verbinden</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>WLAN ist aus</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Schalte das WLAN ein, um dich mit einem verfügbaren Netzwerk zu verbinden.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Keine Internetverbindung</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Tastaturlayout</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>Möchtest du das Gerät wirklich ausschalten?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>Spielkonto erforderlich, um dieses Spiel zu spielen</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>DERZEIT NICHT VERFÜGBAR</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Koppeln</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Entkoppeln</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Verbindung wird hergestellt...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Alle ansehen</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Zurück zu den Ergebnissen</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latenz (ms)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Probiere die Latest-App aus</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>Hilf uns, dein Erlebnis zu verbessern!&lt;br/&gt;Probiere die neue App aus und sag uns, was du denkst!</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>Du kannst im Bereich Einstellungen deines Profils zur stabilen Version zurückkehren</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>App aktualisieren</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>Wir bereiten den Wechsel deiner App-Version vor. Die App startet automatisch neu, sobald das Update fertig ist.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>Wir empfehlen dir ein Upgrade auf die &lt;font color=&quot;white&quot;&gt;Latest-Version&lt;/font&gt;. Du kannst jederzeit zur stabilen Version zurückkehren.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>Die neuesten Funktionen und Verbesserungen stehen dir jetzt vollständig zur Verfügung.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>App-Version</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>App-Versionen</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>Ältere App</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Zur stabilen Version wechseln</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>Was ist neu</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>Hier ist ein kurzer Überblick über die neuesten Verbesserungen und Fehlerbehebungen</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Update wird heruntergeladen</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Update wird installiert</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>Vantrelium kann nicht aktualisiert werden, solange es vom Disk-Image läuft. Verschiebe es in deinen Programme-Ordner, öffne es von dort und versuche es erneut.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Mikrofon ein/aus</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>Vantrelium kann sich in diesem Ordner nicht selbst aktualisieren, da ihn nicht sein Installationsprogramm angelegt hat. Lade die neue Version von unserer Website herunter und installiere sie.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>Die Sitzung ist beendet</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>Für dieses Spiel ist ein %1-Konto erforderlich</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Stabil</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Neueste</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>OHNE NAMEN</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>Der Dienst unter %1 wurde nicht gefunden. Prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>Der Dienst unter %1 hat die Verbindung abgelehnt. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>Es gibt keinen Weg zum Dienst unter %1. Prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>Der Dienst unter %1 hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>Dem Zertifikat des Dienstes unter %1 kann nicht vertraut werden.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>Die Verbindung zum Dienst unter %1 ist abgebrochen.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>Die Anmeldung mit Google wurde nicht abgeschlossen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Dieses Gerät</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Ihr Konto ist auf keinem anderen Gerät angemeldet.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>Noch hat kein Rechenzentrum geantwortet.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>%1-Konto</translation>
    </message>
</context>
</TS>
