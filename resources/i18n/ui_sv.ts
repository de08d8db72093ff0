<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Varning</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Integritetspolicy</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Villkor</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>Prenumerera och spela</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Nyheter</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spela</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppa</translation>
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
        <translation>AVBRYT</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SPARA</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>UPPDATERA</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>UNDERHÅLL PÅGÅR</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>UPPDATERA</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installerat</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratis</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>Licens krävs</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>INSTALLERA OCH SPELA</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>STARTA OM NU</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>MUS</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>TANGENTBORD</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> OCH </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Handkontroll</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januari</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februari</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maj</translation>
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
        <translation>Augusti</translation>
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
        <translation>December</translation>
    </message>
    <message>
        <source>Cloud Gaming</source>
        <translation>Molnspel</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Kör krävande spel med&lt;br/&gt;nästan vilken enhet som helst</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Logga in</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Lösenord</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Logga in med Facebook</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Logga in med Google</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>Ny på Vantrelium?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Skapa ett konto</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Din e-postadress är inte verifierad</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Fel inloggningsuppgifter</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Serverfel, försök igen senare</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Kom ihåg mig</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Glömt lösenordet?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Logga in på ditt konto</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-post</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>Har du problem?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Vanliga frågor</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Glömt lösenordet?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Ange e-postadressen som hör till ditt konto.&lt;br/&gt;Vi skickar ett brev med instruktioner.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>E-postadressen är ogiltig</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>Det gick inte att skicka. Försök igen senare</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Skicka</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>Kommer du ihåg lösenordet?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Logga in</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>E-post för återställning&lt;br/&gt;har skickats!</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>Länken för återställning har skickats till din e-post:</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Följ instruktionerna i brevet för att återställa lösenordet.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>Fick du inget brev? Kolla skräppostmappen eller &lt;a href=&quot;https://vantrelium.com&quot;&gt;skicka brevet igen</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Tillbaka till inloggningen</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Minst 8 tecken</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Upprepa lösenordet</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>Genom att registrera dig godkänner du Vantreliums villkor:</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Registrera dig</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>Har du redan ett Vantrelium-konto?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>Låt resan börja!</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>Bekräfta din e-postadress! Brevet med aktiveringslänken har skickats till:</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>Fick du inget brev? Kolla skräppostmappen eller</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>skicka bekräftelsebrevet igen</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>ÅH NEJ :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>SÅDÄR...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>UTMÄRKT</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Din internetanslutning verkar vara svag.
Följ tipsen nedan.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>Din anslutning är svag, så vi kan inte garantera en bra spelupplevelse.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>Inte perfekt, men du kan ändå spela i bra kvalitet.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>Allt ser bra ut! Du är nära våra datacenter.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>ANSLUTNINGSTEST</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>RESULTAT AV ANSLUTNINGSTESTET</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>BANDBREDD (Mbit/s)</translation>
    </message>
    <message>
        <source>MEASURED</source>
        <translation>UPPMÄTT</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>REKOMMENDERAT</translation>
    </message>
    <message>
        <source>LATENCY (MS)</source>
        <translation>LATENS (MS)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>TIPS FÖR BÄTTRE ANSLUTNING</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;Använd kabel i stället för Wi-Fi (om möjligt) eller byt till en router med 5 GHz&lt;/li&gt;&lt;li&gt;Stoppa pågående nedladdningar och stäng program som belastar internet&lt;/li&gt;&lt;li&gt;Kontrollera om någon delar din anslutning och be dem vänligt att inte överbelasta linjen&lt;/li&gt;&lt;li&gt;Välj ett starkt Wi-Fi-lösenord – att dela med grannarna är snällt men dyrt :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>Till startsidan</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Kontrollera igen</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Logga ut</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>Om programmet</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Sök efter uppdateringar</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>AVANCERADE INSTÄLLNINGAR</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Visa anslutningsstatus under spel</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Starta alltid spel i helskärm</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Behåll bildförhållandet</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Tillåt anslutning till avlägsna regioner</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Dela appens kraschrapporter</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>När du söker lediga virtuella maskiner får du tillgång till fler, men det kan hacka eller ge högre latens</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Gränssnittets språk</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Byt språk</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>LJUDINSTÄLLNINGAR</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Utgång</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>Inga utgångsenheter</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>KLIPPINSPELNING</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>Mina inspelningar från spel</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Spela in korta klipp från spel, upp till 180 sekunder. Mer information i vårt &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;hjälpcenter&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>ÖPPNA KLIPPMAPPEN</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>KORTKOMMANDON</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Klicka på en kombination&lt;br/&gt;för att välja en ny. Tryck på &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Enter&lt;/font&gt; för att bekräfta.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>STANDARDKONFIGURATION</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Helskärm på/av</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Släpp markören</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Klippinspelning på/av</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>ANVÄNDARGUIDE</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Ta en kort rundtur i gränssnittet för att hitta rätt</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>STARTA DEMONSTRATION</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Mitt konto</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>Klart!</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>Lösenordet har ändrats</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Smeknamn</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Man</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Kvinna</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>Icke-binär</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Kön</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Månad</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>År</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Facebook-länk</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>SPARA ÄNDRINGAR</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Ignorera ändringarna?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>Är du säker?
Inga ändringar sparas</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>TILLBAKA TILL REDIGERING</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>IGNORERA</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>Alla ändringar har sparats</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>REDIGERA PROFIL</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Byt lösenord</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>är jag ens född?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Byt avatar</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>LADDA UPP BILD</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>SLUMPA</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Nuvarande lösenord</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nytt lösenord</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Bekräfta lösenordet</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>AKTUELL SESSION</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Aktiva enheter</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Andra enheter</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Stäng alla</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Välj ditt språk</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Långt tryck</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>Den här kombinationen används redan</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>HANTERA MINA PRENUMERATIONER</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>Mina prenumerationer</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>DU KAN SPELA</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>DU KAN INTE SPELA</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>GRATISTID:</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Planens detaljer</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>Prenumerationsstatus</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>Inga fler betalningar dras</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>Vi försöker genomföra dragningen</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>Nästa dragning görs enligt schemat</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>GÄST</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;För att spela behöver du köpa en&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;prenumeration&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Prenumerera för att spela utan begränsningar</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>PRENUMERERA</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Utgångsdatum</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Nästa betalningsdatum:</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>Prenumerera nu och spela utan begränsningar!</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Betygsätt din upplevelse</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Fortsätt</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Välj betyget med styrkorset</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>VÄNTA...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>LÄSER IN</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>UPPDATERAR</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>Mina spel</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>SPELET HAR LAGTS TILL</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>SPELET HAR TAGITS BORT</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>Du hittar det under Mina spel</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>Du kan alltid lägga till det igen från butiken</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Sök efter spel</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Inga resultat</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Visa inte igen</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Kraschrapporter</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>Ändringen gäller när appen har startats om</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>MOLNSPARNINGAR</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>Dina framsteg sparas på spelplattformens servrar</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>LOKALA SPARNINGAR</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>Dina framsteg sparas på våra servrar</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>INGA SPARNINGAR</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>Det här spelet sparar inte framsteg</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>Det gick inte att hämta bilden</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>konto krävs för att spela det här spelet</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>TA BORT</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>SKAFFA SPELET</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>LIKNANDE SPEL</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Utgivningsdatum:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Utgivare:</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Spelets officiella sida</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Senaste</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nya</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>OM</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>A till Ö</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>Ö till A</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Populära</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Försök igen</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>Alla genrer</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>Alla plattformar</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>Tjänsten underhålls</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>Vi är snart tillbaka</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Uppdatering tillgänglig</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>Din app är uppdaterad</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Få de senaste förbättringarna för bättre prestanda.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>Inga uppdateringar behövs</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Toppen</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Något gick fel, försök senare</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Uppdaterar, vänta</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>Åh nej! Vi når inte Vantrelium-molnet!</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>Kontrollera internetanslutningen och försök igen!</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Anslut igen</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>SLÄPP MARKÖREN:</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Långt tryck på Esc</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>SLÄPP MARKÖREN</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>HELSKÄRM PÅ/AV:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Radera mitt konto</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Nästa flik</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Föregående flik</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>REA</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>GRATISHELG</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>Mer info</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>Du har fått&lt;br/&gt;speltid i present!</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Använd den väl och testa ditt favoritspel – vi ser fram emot att se dig bland våra prenumeranter sedan!</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>Okej</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>Dessa data är viktiga för att vårt utvecklingsteam ska kunna förbättra din upplevelse och hjälpa dig vid behov</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>Den här inställningen kan ändras under Inställningar i din profil</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Hoppa över</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Tillåt</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>tim</translation>
    </message>
    <message>
        <source>mins</source>
        <translation>min</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>sekunder</translation>
    </message>
    <message>
        <source>Virtual machine found</source>
        <translation>Virtuell maskin hittad</translation>
    </message>
    <message>
        <source>Time’s out</source>
        <translation>Tiden är ute</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Hoppsan</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Söker efter nästa lediga virtuella maskin</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Plats i kön:</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Gratis provperiod:</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>Hoppa över väntan och spela utan begränsningar!</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>Du kan starta spelet nu</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>Anslutningen bröts</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>Administratören har tagit bort dig från kön. Orsak:</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>Spelet har startats någon annanstans</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>Du håller på att lämna kön</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Beräknad väntetid:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>Dina framsteg&lt;br/&gt;kan gå förlorade</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Se till att avsluta spelet på rätt sätt</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Gå tillbaka</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Stäng appen</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Navigera i menyn med styrkorset</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>vem är jag?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Ingång</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>Inga ingångsenheter</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>FÖR ATT SLÄPPA MUSEN:</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> PÅ TANGENTBORDET</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>HÅLL SYSTEMKNAPPARNA</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>PÅ HANDKONTROLLEN</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>SÖKER NÄRMASTE DATACENTER...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>ANSLUTER TILL SERVERN...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>FÖRBEREDER DINA SPARADE DATA...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>Sessionen avslutas efter</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 minuters inaktivitet</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Sparningar</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>Avsluta spelet på rätt sätt&lt;br/&gt;för att spara framstegen</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Inaktivitet</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>Inga lediga virtuella maskiner i din region</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>Vill du ansluta till andra regioner?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>Strömmens kvalitet kan variera</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Anslut</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Sessionsinfo</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Visa statistik</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>Sessions-ID</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Avsluta sessionen</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>ALLMÄNNA INSTÄLLNINGAR</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Känslighet</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Klippinspelning</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Korta klipp upp till 3 min. Inspelning kan påverka strömmens kvalitet märkbart och kräver ledigt diskutrymme.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Spela in/Stoppa</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>VIDEOINSTÄLLNINGAR</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Ljus</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Anpassad</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>ÅTERSTÄLL STANDARD</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Ljusstyrka</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Mättnad</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Dölj avancerad info</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Visa avancerad info</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>Anslutningen till servern är instabil. Sessionens kvalitet kan sjunka.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>JAG FÖRSTÅR</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bithastighet</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbit/s</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>Strömmens FPS</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>Avkodade FPS</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Latens</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>Vi ser ingen aktivitet</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>Den aktuella sessionen avslutas om</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>JAG ÄR KVAR</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>Klippet kunde inte sparas. Kontrollera ledigt diskutrymme och försök igen.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Spelar in</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Bearbetar...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Misslyckades!</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Sparat!</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Tillbaka</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Slutför</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nästa</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Nästa faktureringsdatum</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Aktiveringsdatum</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Senaste faktureringsdatum</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Hantera prenumerationer</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>ANSLUTNINGEN TILL SERVERN ÄR INTE STABIL</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>Det kan vara problem med nätverksanslutningen eller enhetens inställningar, eller så är du för långt från våra servrar</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>Den här kön är inte längre aktiv. Försök igen</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>Du står i kön</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Avsluta sessionen</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>Är du säker?
All osparad data går förlorad</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Använd en modifierartangent (Skift/Alt/Ctrl) + valfri annan tangent.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>TACK FÖR SPELET!</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>Vi ses snart!</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Aktivera din
prenumeration</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Välj din plan&lt;br/&gt;och börja spela</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>HOPPA ÖVER TILLS VIDARE</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Sparar dina framsteg...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>Ditt förra spel sparas.&lt;br/&gt;Försök igen om en stund.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>Användaren är blockerad</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Kontakta vårt supportteam.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>Den förra sessionen avslutas</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>Körs spelet kanske redan?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>Vill du starta en ny session?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Starta</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>Spelet körs:</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>Vill du fortsätta spela det här spelet?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>Vill du starta ett nytt spel?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>VI KUNDE INTE ANSLUTA DIG</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>Det kan vara problem med nätverksanslutningen eller enhetens inställningar</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>Maskinvaruavkodaren saknas eller är trasig. Strömmens kvalitet kan bli sämre.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>OK, NU KÖR VI</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Inställningen misslyckades</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Kontrollera att enheten inte används exklusivt av ett annat program.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Vill du verkligen gå?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>Det gick inte att logga ut användaren</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bekräftelse</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Välj en ny avatarbild</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>Det gick inte att hämta information om spelet, försök igen senare.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>Det gick inte att lägga till spelet i listan
Försök igen senare</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>Det gick inte att ta bort spelet från listan
Försök igen senare</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>Det gick inte att hämta gatewayer. Försök igen senare.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>spel</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Tänk på att det här spelet har en startgräns som en tredje part har satt </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Innan du börjar</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>Läs mer</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Med Vantrelium spelar du dina spel på våra servrar&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;För att spela det här spelet&lt;br/&gt;måste du logga in på ditt&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>konto</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>Vi ber om ursäkt</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>Vi kunde inte starta ditt spel.&lt;br/&gt;Försök igen om en stund.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>TYVÄRR, INGA RESURSER TILLGÄNGLIGA</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Försök igen senare</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>HOPPSAN... NÅGOT GICK FEL</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Vårt supportteam hjälper gärna till, hör av dig!</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Strömning</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Changing FPS may lead to temporary stream freeze</source>
        <translation>Att ändra FPS kan frysa strömmen en kort stund</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>Kan variera med din faktiska internethastighet</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>Mer information om det här spelet finns på</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>Alla rättigheter till spelen och deras innehåll tillhör utgivarna och andra ägare. Du får köra ett spel med Vantreliums fjärrspelsskrivbord bara om du har köpt spelet från en officiell återförsäljare.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Uppgradera till Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Lämna</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliotek</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installera</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Lås markören</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Utvecklare</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Bläddra med &lt;b&gt;avtryckarna&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Visa ikonen i systemfältet</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Skanna QR-koden med telefonen</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>QR-inloggning</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Anslutningar</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Anslutning</translation>
    </message>
    <message>
        <source>On</source>
        <translation>På</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Av</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Ansluten</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Inte ansluten</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Skyddad</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öppen</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Anslut till nätverket automatiskt</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Anslutningen misslyckades</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiverad</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Inaktiverad</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Koppla från</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>Wi-Fi är av</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Slå på Wi-Fi för att ansluta till ett tillgängligt nätverk.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Ingen internetanslutning</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Tangentbordslayout</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Stäng av</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>Vill du verkligen stänga av?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>Spelkonto krävs för att spela det här spelet</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>INTE TILLGÄNGLIGT JUST NU</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Parkoppla</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Ta bort parkoppling</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Försöker ansluta...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Visa alla</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Tillbaka till resultaten</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latens (ms)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Håll</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Uppgradera</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Prova Latest-appen</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>Hjälp oss att förbättra din upplevelse!&lt;br/&gt;Prova den nya appen och berätta vad du tycker!</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>Du kan gå tillbaka till den stabila versionen under Inställningar i din profil</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>Uppdatera appen</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>Vi förbereder bytet av appversion. Appen startar om automatiskt när uppdateringen är klar.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>Vi rekommenderar att du uppgraderar till &lt;font color=&quot;white&quot;&gt;Latest-versionen&lt;/font&gt;. Du kan när som helst gå tillbaka till den stabila versionen.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>De senaste funktionerna och förbättringarna är nu fullt tillgängliga för dig.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Appversion</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>Appversioner</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>Äldre app</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Byt till stabil</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>Nyheter</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>En snabb titt på de senaste förbättringarna och rättningarna</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Laddar ned uppdateringen</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Installerar uppdateringen</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>Vantrelium kan inte uppdateras medan det körs från skivavbilden. Flytta det till mappen Program, öppna det därifrån och försök igen.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Mikrofon på/av</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>Vantrelium kan inte uppdatera sig själv i den här mappen, eftersom den inte skapades av installationsprogrammet. Ladda ner den nya versionen från vår webbplats och installera den.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>Sessionen har avslutats</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>Ett %1-konto krävs för att spela det här spelet</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Stabil</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Senaste</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>NAMNLÖS</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>Tjänsten på %1 hittas inte. Kontrollera din internetanslutning.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>Tjänsten på %1 nekade anslutningen. Försök igen senare.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>Det finns ingen väg till tjänsten på %1. Kontrollera din internetanslutning.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>Tjänsten på %1 svarade inte i tid.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>Certifikatet för tjänsten på %1 går inte att lita på.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>Anslutningen till tjänsten på %1 bröts.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>Inloggningen med Google slutfördes inte. Försök igen.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Den här enheten</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Ditt konto är inte inloggat på någon annan enhet.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>Inget datacenter har svarat ännu.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>%1-konto</translation>
    </message>
</context>
</TS>
