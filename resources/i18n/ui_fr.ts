<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Conditions générales</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>S&apos;abonner et jouer</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jouer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>ACTUALISER</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>EN MAINTENANCE</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>METTRE À JOUR</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installé</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratuit</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>Licence requise</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>INSTALLER ET JOUER</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>REDÉMARRER</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>SOURIS</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>CLAVIER</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> ET </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Manette</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Décembre</translation>
    </message>
    <message>
        <source>Cloud Gaming</source>
        <translation>Jeu dans le cloud</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Lancez des jeux exigeants avec&lt;br/&gt;presque n&apos;importe quel appareil</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Se connecter avec Facebook</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Se connecter avec Google</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>Nouveau sur Vantrelium ?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Créer un compte</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Votre adresse e-mail n&apos;est pas vérifiée</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Identifiants incorrects</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Erreur du serveur, veuillez réessayer plus tard</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Se souvenir de moi</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Connectez-vous à votre compte</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>Un problème ?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Saisissez l&apos;adresse e-mail associée à votre compte.&lt;br/&gt;Nous vous enverrons un message avec les instructions.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>L&apos;adresse e-mail n&apos;est pas valide</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>Envoi impossible. Veuillez réessayer plus tard</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>Vous vous souvenez du mot de passe ?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>L&apos;e-mail de réinitialisation&lt;br/&gt;a été envoyé !</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>Le lien de réinitialisation a été envoyé à votre adresse :</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Suivez les instructions de l&apos;e-mail pour réinitialiser votre mot de passe.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>Pas reçu l&apos;e-mail ? Vérifiez votre dossier de spam ou &lt;a href=&quot;https://vantrelium.com&quot;&gt;renvoyez l&apos;e-mail</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Retour à la connexion</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Au moins 8 caractères</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Répétez le mot de passe</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>En vous inscrivant, vous acceptez les conditions de Vantrelium :</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>S&apos;inscrire</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>Vous avez déjà un compte Vantrelium ?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>Que l&apos;aventure commence !</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>Confirmez votre adresse e-mail ! Le message avec le lien d&apos;activation a été envoyé à :</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>Pas reçu l&apos;e-mail ? Vérifiez votre dossier de spam ou</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>renvoyez l&apos;e-mail de confirmation</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>OH NON :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>BOF...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>EXCELLENT</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Votre connexion Internet semble faible.
Suivez les conseils ci-dessous.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>Votre connexion est faible : nous ne pouvons donc pas garantir une bonne expérience de jeu.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>Pas parfait, mais vous pouvez quand même jouer en bonne qualité.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>Tout va bien ! Vous êtes tout près de nos centres de données.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>TEST DE CONNEXION</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>RÉSULTATS DU TEST DE CONNEXION</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>BANDE PASSANTE (Mbit/s)</translation>
    </message>
    <message>
        <source>MEASURED</source>
        <translation>MESURÉ</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>RECOMMANDÉ</translation>
    </message>
    <message>
        <source>LATENCY (MS)</source>
        <translation>LATENCE (MS)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>CONSEILS POUR AMÉLIORER LA CONNEXION</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;Utilisez un câble plutôt que le Wi-Fi (si possible) ou passez à un routeur 5 GHz&lt;/li&gt;&lt;li&gt;Arrêtez les téléchargements en cours et fermez les programmes gourmands en Internet&lt;/li&gt;&lt;li&gt;Vérifiez si quelqu&apos;un partage votre connexion et demandez-lui gentiment de ne pas saturer la ligne&lt;/li&gt;&lt;li&gt;Choisissez un mot de passe Wi-Fi solide : partager avec les voisins, c&apos;est gentil, mais ça coûte cher :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>Retour à l&apos;accueil</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Revérifier</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>À propos du programme</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>PARAMÈTRES AVANCÉS</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Afficher l&apos;état de la connexion en jeu</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Toujours lancer les jeux en plein écran</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Conserver le format d&apos;image</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Autoriser la connexion aux régions éloignées</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Partager les rapports de plantage de l&apos;application</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>En cherchant des machines virtuelles disponibles, vous accédez à plus de machines, mais vous risquez des saccades ou une latence plus élevée</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Langue de l&apos;interface</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Changer de langue</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>PARAMÈTRES AUDIO</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>Aucun périphérique de sortie</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>ENREGISTREMENT DE CLIPS</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>Mes enregistrements en jeu</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Enregistrez de courts clips en jeu, jusqu&apos;à 180 secondes. Plus d&apos;informations dans notre &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Centre d&apos;aide&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>OUVRIR LE DOSSIER DES CLIPS</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>RACCOURCIS</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Cliquez sur une combinaison&lt;br/&gt;pour en définir une nouvelle. Appuyez sur &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Entrée&lt;/font&gt; pour confirmer.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>CONFIGURATION PAR DÉFAUT</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Plein écran oui/non</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Libérer le curseur</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Enregistrement de clips oui/non</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>GUIDE D&apos;UTILISATION</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Faites une courte visite de l&apos;interface pour vous y retrouver</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>LANCER LA DÉMONSTRATION</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>Mon compte</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>C&apos;est fait !</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>Le mot de passe a été modifié</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Pseudo</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Homme</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Femme</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>Non binaire</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Lien Facebook</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>ENREGISTRER LES MODIFICATIONS</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Abandonner les modifications ?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>Vous êtes sûr ?
Aucune modification ne sera enregistrée</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>RETOUR À L&apos;ÉDITION</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>ABANDONNER</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>Toutes les modifications ont été enregistrées</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>MODIFIER LE PROFIL</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>suis-je seulement né ?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Changer d&apos;avatar</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>ENVOYER UNE PHOTO</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>AU HASARD</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Mot de passe actuel</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>SESSION ACTUELLE</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Appareils actifs</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Autres appareils</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Tout fermer</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Choisissez votre langue</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Appui long</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>Cette combinaison est déjà utilisée</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>GÉRER MES ABONNEMENTS</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>Mes abonnements</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>VOUS POUVEZ JOUER</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>VOUS NE POUVEZ PAS JOUER</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>TEMPS GRATUIT :</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Détails de l&apos;offre</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>État de l&apos;abonnement</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>Aucun autre paiement ne sera prélevé</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>Nous essayons d&apos;effectuer le prélèvement</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>Le prochain prélèvement aura lieu comme prévu</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>INVITÉ</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;Pour jouer, vous devez acheter un&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;abonnement&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Abonnez-vous pour jouer sans limites</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>S&apos;ABONNER</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Date d&apos;expiration</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Prochaine date de paiement :</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>Abonnez-vous maintenant pour jouer sans limites !</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Évaluez votre expérience</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Utilisez la croix directionnelle pour choisir la note</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>VEUILLEZ PATIENTER...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>CHARGEMENT</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>MISE À JOUR</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>Mes jeux</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>LE JEU A ÉTÉ AJOUTÉ</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>LE JEU A ÉTÉ RETIRÉ</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>Vous le trouverez dans Mes jeux</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>Vous pouvez toujours le rajouter depuis la boutique</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Rechercher des jeux</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Rapports de plantage</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>La modification prendra effet après le redémarrage de l&apos;application</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>SAUVEGARDES DANS LE CLOUD</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>Votre progression est enregistrée sur les serveurs de la plateforme du jeu</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>SAUVEGARDES LOCALES</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>Votre progression est enregistrée sur nos serveurs</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>AUCUNE SAUVEGARDE</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>Ce jeu n&apos;enregistre pas la progression</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>Impossible de charger l&apos;image</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>un compte est requis pour jouer à ce jeu</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>RETIRER</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>OBTENIR LE JEU</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>JEUX SIMILAIRES</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Date de sortie :</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Éditeur :</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Page officielle du jeu</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Récents</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>À PROPOS</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>De A à Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>De Z à A</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Populaires</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>Tous les genres</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>Toutes les plateformes</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>Le service est en maintenance</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>Nous serons bientôt de retour</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>Votre application est à jour</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Profitez des dernières améliorations pour de meilleures performances.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>Aucune mise à jour nécessaire</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Un problème est survenu, veuillez réessayer plus tard</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Mise à jour, veuillez patienter</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>Oh non ! Impossible d&apos;accéder au cloud Vantrelium !</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>Vérifiez votre connexion Internet et réessayez !</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Se reconnecter</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>LIBÉRER LE CURSEUR :</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Appui long sur Échap</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>LIBÉRATION DU CURSEUR</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>PLEIN ÉCRAN OUI/NON :</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Supprimer mon compte</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Onglet suivant</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Onglet précédent</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>EN PROMO</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>WEEK-END GRATUIT</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>Plus d&apos;infos</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>Vous avez reçu&lt;br/&gt;du temps en cadeau !</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Utilisez-le bien, testez votre jeu préféré : nous avons hâte de vous compter ensuite parmi nos abonnés !</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>D&apos;accord</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>Ces données sont essentielles pour que notre équipe de développement améliore votre expérience et puisse vous aider en cas de besoin</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>Ce paramètre peut être modifié dans la section Paramètres de votre profil</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Autoriser</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>h</translation>
    </message>
    <message>
        <source>mins</source>
        <translation>min</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>Virtual machine found</source>
        <translation>Machine virtuelle trouvée</translation>
    </message>
    <message>
        <source>Time’s out</source>
        <translation>Temps écoulé</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Oups</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Recherche de la prochaine machine virtuelle disponible</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Position dans la file :</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Essai gratuit :</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>Évitez l&apos;attente et jouez sans limites !</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>Vous pouvez lancer le jeu maintenant</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>Vous avez été déconnecté</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>L&apos;administrateur vous a retiré de la file. Motif :</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>Le jeu a été lancé ailleurs</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>Vous êtes sur le point de quitter la file</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Temps d&apos;attente estimé :</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>Votre progression&lt;br/&gt;risque d&apos;être perdue</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Veillez à quitter le jeu correctement</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Revenir</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Fermer l&apos;application</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Utilisez la croix directionnelle pour parcourir le menu</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>qui suis-je ?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>Aucun périphérique d&apos;entrée</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>POUR LIBÉRER LA SOURIS :</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> SUR LE CLAVIER</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>MAINTENEZ LES BOUTONS SYSTÈME</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>SUR LA MANETTE</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>RECHERCHE DU CENTRE DE DONNÉES LE PLUS PROCHE...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>CONNEXION AU SERVEUR...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>PRÉPARATION DE VOS DONNÉES SAUVEGARDÉES...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>La session sera fermée après</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 minutes d&apos;inactivité</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Sauvegardes</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>Pour enregistrer la progression,&lt;br/&gt;quittez le jeu correctement</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Inactivité</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>Aucune machine virtuelle disponible dans votre région</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>Voulez-vous vous connecter à d&apos;autres régions ?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>La qualité du stream peut varier</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Infos de session</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Afficher les statistiques</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>ID de session</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>Terminer la session</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>PARAMÈTRES GÉNÉRAUX</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilité</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Enregistrement de clips</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Clips courts jusqu&apos;à 3 min. L&apos;enregistrement peut nettement dégrader la qualité du stream et demande de l&apos;espace disque libre.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Enregistrer/Arrêter</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>PARAMÈTRES VIDÉO</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Lumineux</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>RÉTABLIR LES VALEURS PAR DÉFAUT</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Masquer les infos avancées</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Afficher les infos avancées</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>La connexion au serveur est instable. La qualité de la session peut baisser.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>COMPRIS</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbit/s</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>FPS du stream</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>FPS décodés</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Latence</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>Nous ne détectons aucune activité</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>La session en cours se terminera dans</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>JE SUIS TOUJOURS LÀ</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>Le clip n&apos;a pas pu être enregistré. Vérifiez l&apos;espace disque libre et réessayez.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Traitement...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Échec !</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Enregistré !</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Prochaine date de facturation</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Date d&apos;activation</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Dernière date de facturation</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Gérer les abonnements</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>LA CONNEXION AU SERVEUR N&apos;EST PAS STABLE</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>Il y a peut-être un problème avec votre connexion réseau ou les réglages de l&apos;appareil, ou vous êtes trop loin de nos serveurs</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>Cette file n&apos;est plus active. Veuillez réessayer</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>Vous êtes dans la file</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Terminer la session</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>Vous êtes sûr ?
Toutes les données non enregistrées seront perdues</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Utilisez une touche de modification (Maj/Alt/Ctrl) + une autre touche.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>MERCI D&apos;AVOIR JOUÉ !</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>À bientôt !</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Activez votre
abonnement</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Choisissez votre offre&lt;br/&gt;et commencez à jouer</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>PASSER POUR L&apos;INSTANT</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Enregistrement de votre progression...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>Votre partie précédente est en cours d&apos;enregistrement.&lt;br/&gt;Réessayez un peu plus tard.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>L&apos;utilisateur est bloqué</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Veuillez contacter notre équipe d&apos;assistance.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>La session précédente sera fermée</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>Ce jeu est peut-être déjà en cours ?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>Voulez-vous démarrer une nouvelle session ?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>Le jeu est en cours :</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>Voulez-vous continuer à jouer à ce jeu ?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>Voulez-vous lancer un nouveau jeu ?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>NOUS N&apos;AVONS PAS PU VOUS CONNECTER</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>Il y a peut-être un problème avec votre connexion réseau ou les réglages de l&apos;appareil</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>Le décodeur matériel est absent ou défectueux. La qualité du stream peut être dégradée.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>OK, C&apos;EST PARTI</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Échec de la configuration</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Vérifiez que votre périphérique n&apos;est pas utilisé en exclusivité par une autre application.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Voulez-vous vraiment partir ?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>Impossible de déconnecter l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Choisissez une nouvelle image d&apos;avatar</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>Impossible d&apos;obtenir les informations du jeu, veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>Impossible d&apos;ajouter le jeu à la liste
Veuillez réessayer plus tard</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>Impossible de retirer le jeu de la liste
Veuillez réessayer plus tard</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>Impossible d&apos;obtenir les passerelles. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>jeu</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Notez que ce jeu a une limite de lancements fixée par un tiers </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Avant de commencer</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>En savoir plus</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Vantrelium vous permet de jouer à vos jeux sur nos serveurs&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;Pour jouer à ce jeu,&lt;br/&gt;vous devez vous connecter à votre&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>compte</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>Toutes nos excuses</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>Nous n&apos;avons pas pu lancer votre jeu.&lt;br/&gt;Réessayez un peu plus tard.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>DÉSOLÉ, AUCUNE RESSOURCE DISPONIBLE</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Veuillez réessayer plus tard</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>OUPS... UN PROBLÈME EST SURVENU</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Notre équipe d&apos;assistance est prête à vous aider, prévenez-la !</translation>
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
        <translation>Changer les FPS peut figer le stream un instant</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>Peut varier selon votre débit Internet réel</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>Pour plus d&apos;informations sur ce jeu, consultez</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>Tous les droits sur les jeux et leur contenu appartiennent aux éditeurs et aux autres propriétaires respectifs. Vous ne pouvez lancer un jeu avec le bureau de jeu à distance Vantrelium que si vous l&apos;achetez auprès d&apos;un distributeur officiel.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Passer à Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Verrouiller le curseur</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Développeur</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Médias</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Utilisez les &lt;b&gt;gâchettes&lt;/b&gt; pour faire défiler</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Afficher l&apos;icône dans la barre</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Scannez le code QR avec votre téléphone</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>Accès par QR</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Connexions</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Sécurisé</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvert</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Se connecter automatiquement au réseau</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>Le Wi-Fi est désactivé</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Activez le Wi-Fi pour vous connecter à un réseau disponible.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Pas de connexion Internet</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Disposition du clavier</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>Voulez-vous vraiment éteindre ?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>Un compte de jeu est requis pour jouer à ce jeu</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>ACTUELLEMENT INDISPONIBLE</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Associer</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Dissocier</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Tentative de connexion...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Tout voir</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Retour aux résultats</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latence (ms)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Maintenir</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Mettre à niveau</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Essayez l&apos;application Latest</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>Aidez-nous à améliorer votre expérience !&lt;br/&gt;Essayez la nouvelle application et dites-nous ce que vous en pensez !</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>Vous pouvez revenir à la version stable dans la section Paramètres de votre profil</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>Mettre à jour l&apos;application</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>Nous préparons le changement de version de votre application. Elle redémarrera automatiquement une fois la mise à jour terminée.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>Nous vous recommandons de passer à la &lt;font color=&quot;white&quot;&gt;version Latest&lt;/font&gt;. Vous pouvez revenir à la version stable à tout moment.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>Les dernières fonctions et améliorations sont désormais entièrement disponibles.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Version de l&apos;application</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>Versions de l&apos;application</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>Ancienne application</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Passer à la version stable</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>Un aperçu rapide des dernières améliorations et corrections</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Téléchargement de la mise à jour</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Installation de la mise à jour</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>Vantrelium ne peut pas se mettre à jour lorsqu&apos;il s&apos;exécute depuis l&apos;image disque. Déplacez-le dans votre dossier Applications, ouvrez-le depuis cet emplacement et réessayez.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Micro oui/non</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>Vantrelium ne peut pas se mettre à jour dans ce dossier, qui n&apos;a pas été créé par son programme d&apos;installation. Téléchargez la nouvelle version sur notre site web et installez-la.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>La session est terminée</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>Un compte %1 est requis pour jouer à ce jeu</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Stable</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Dernière</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>SANS NOM</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>Le service à l’adresse %1 est introuvable. Vérifiez votre connexion Internet.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>Le service à l’adresse %1 a refusé la connexion. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>Aucun chemin ne mène au service à l’adresse %1. Vérifiez votre connexion Internet.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>Le service à l’adresse %1 n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>Le certificat du service à l’adresse %1 n’est pas digne de confiance.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>La connexion au service à l’adresse %1 a été perdue.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>La connexion avec Google n’a pas abouti. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>Cet appareil</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Votre compte n’est connecté sur aucun autre appareil.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>Aucun centre de données n’a encore répondu.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>Compte %1</translation>
    </message>
</context>
</TS>
