<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>GTexts</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>Terms and Conditions</source>
        <translation>Terms and Conditions</translation>
    </message>
    <message>
        <source>Subscribe &amp; Play</source>
        <translation>Subscribe &amp; Play</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>What&apos;s new</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCEL</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>REFRESH</source>
        <translation>REFRESH</translation>
    </message>
    <message>
        <source>UNDER MAINTENANCE</source>
        <translation>UNDER MAINTENANCE</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>UPDATE</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>License Required</source>
        <translation>License Required</translation>
    </message>
    <message>
        <source>INSTALL &amp; PLAY</source>
        <translation>INSTALL &amp; PLAY</translation>
    </message>
    <message>
        <source>RELAUNCH NOW</source>
        <translation>RELAUNCH NOW</translation>
    </message>
    <message>
        <source>MOUSE</source>
        <translation>MOUSE</translation>
    </message>
    <message>
        <source>KEYBOARD</source>
        <translation>KEYBOARD</translation>
    </message>
    <message>
        <source> AND </source>
        <translation> AND </translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>January</source>
        <translation>January</translation>
    </message>
    <message>
        <source>February</source>
        <translation>February</translation>
    </message>
    <message>
        <source>March</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>May</translation>
    </message>
    <message>
        <source>June</source>
        <translation>June</translation>
    </message>
    <message>
        <source>July</source>
        <translation>July</translation>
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
        <translation>October</translation>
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
        <translation>Cloud Gaming</translation>
    </message>
    <message>
        <source>Run high-end games with&lt;br/&gt;almost any device close at hand</source>
        <translation>Run high-end games with&lt;br/&gt;almost any device close at hand</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Login with Facebook</source>
        <translation>Login with Facebook</translation>
    </message>
    <message>
        <source>Login with Google</source>
        <translation>Login with Google</translation>
    </message>
    <message>
        <source>New to Vantrelium?</source>
        <translation>New to Vantrelium?</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Create an account</translation>
    </message>
    <message>
        <source>Your e-mail is not verified</source>
        <translation>Your e-mail is not verified</translation>
    </message>
    <message>
        <source>Wrong credentials</source>
        <translation>Wrong credentials</translation>
    </message>
    <message>
        <source>Server error, please try again later</source>
        <translation>Server error, please try again later</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>Remember me</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Forgot password?</translation>
    </message>
    <message>
        <source>Log in to your account</source>
        <translation>Log in to your account</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Having issues?</source>
        <translation>Having issues?</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Forgot Password?</translation>
    </message>
    <message>
        <source>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</source>
        <translation>Enter the email address associated with your account.&lt;br/&gt;We will send you a letter with instructions.</translation>
    </message>
    <message>
        <source>E-mail is invalid</source>
        <translation>E-mail is invalid</translation>
    </message>
    <message>
        <source>Unable to send. Please try again later</source>
        <translation>Unable to send. Please try again later</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Remember password?</source>
        <translation>Remember password?</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>Password reset email&lt;br/&gt;has been sent!</source>
        <translation>Password reset email&lt;br/&gt;has been sent!</translation>
    </message>
    <message>
        <source>Reset link has been sent to your email:</source>
        <translation>Reset link has been sent to your email:</translation>
    </message>
    <message>
        <source>Follow the directions in the email to reset your password.</source>
        <translation>Follow the directions in the email to reset your password.</translation>
    </message>
    <message>
        <source>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</source>
        <translation>Didn&apos;t receive reset email? Please check your spam folder or &lt;a href=&quot;https://vantrelium.com&quot;&gt;resend the email</translation>
    </message>
    <message>
        <source>Back to Log In</source>
        <translation>Back to Log In</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>At least 8 characters</translation>
    </message>
    <message>
        <source>Repeat Password</source>
        <translation>Repeat Password</translation>
    </message>
    <message>
        <source>By signing up you agree to Vantrelium&apos;s</source>
        <translation>By signing up you agree to Vantrelium&apos;s</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Sign Up</translation>
    </message>
    <message>
        <source>Already have a Vantrelium account?</source>
        <translation>Already have a Vantrelium account?</translation>
    </message>
    <message>
        <source>Let the Journey begin!</source>
        <translation>Let the Journey begin!</translation>
    </message>
    <message>
        <source>Confirm your email address! The letter with activation link has been sent to your email:</source>
        <translation>Confirm your email address! The letter with activation link has been sent to your email:</translation>
    </message>
    <message>
        <source>Didn&apos;t receive email? Please check your spam folder or</source>
        <translation>Didn&apos;t receive email? Please check your spam folder or</translation>
    </message>
    <message>
        <source>resend the confirmation email</source>
        <translation>resend the confirmation email</translation>
    </message>
    <message>
        <source>OH DEAR :(</source>
        <translation>OH DEAR :(</translation>
    </message>
    <message>
        <source>MEH...</source>
        <translation>MEH...</translation>
    </message>
    <message>
        <source>EXCELENT</source>
        <translation>EXCELENT</translation>
    </message>
    <message>
        <source>Seems that your internet connection is poor.
Please follow the tips bellow.</source>
        <translation>Seems that your internet connection is poor.
Please follow the tips bellow.</translation>
    </message>
    <message>
        <source>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</source>
        <translation>You have a weak connection; therefore, we can&apos;t guarantee a decent gaming process.</translation>
    </message>
    <message>
        <source>Not perfect, but you are still able to play games at good quality.</source>
        <translation>Not perfect, but you are still able to play games at good quality.</translation>
    </message>
    <message>
        <source>All seems great! You are pretty close to our data centers.</source>
        <translation>All seems great! You are pretty close to our data centers.</translation>
    </message>
    <message>
        <source>CONNECTION TEST</source>
        <translation>CONNECTION TEST</translation>
    </message>
    <message>
        <source>CONNECTION TEST RESULTS</source>
        <translation>CONNECTION TEST RESULTS</translation>
    </message>
    <message>
        <source>BANDWIDTH (Mbps)</source>
        <translation>BANDWIDTH (Mbps)</translation>
    </message>
    <message>
        <source>MEASURED</source>
        <translation>MEASURED</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>RECOMMENDED</translation>
    </message>
    <message>
        <source>LATENCY (MS)</source>
        <translation>LATENCY (MS)</translation>
    </message>
    <message>
        <source>CONNECTION IMPROVEMENT TIPS</source>
        <translation>CONNECTION IMPROVEMENT TIPS</translation>
    </message>
    <message>
        <source>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</source>
        <translation>&lt;li&gt;Try to use cable connection instead of Wi-Fi (if possible) or switch to a 5GHz router&lt;/li&gt;&lt;li&gt;Stop any ongoing downloads and close Internet-consuming processes&lt;/li&gt;&lt;li&gt;Check if anyone is sharing Internet connection with you, ask them kindly to not overload the channel&lt;/li&gt;&lt;li&gt;Set a strong Wi-Fi password, sharing with neighbours is nice, but costly :)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Back Home</source>
        <translation>Back Home</translation>
    </message>
    <message>
        <source>Re-Check</source>
        <translation>Re-Check</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Log Out</translation>
    </message>
    <message>
        <source>About program</source>
        <translation>About program</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>ADVANCED SETTINGS</translation>
    </message>
    <message>
        <source>Display connection status during game</source>
        <translation>Display connection status during game</translation>
    </message>
    <message>
        <source>Always start a game in full screen</source>
        <translation>Always start a game in full screen</translation>
    </message>
    <message>
        <source>Preserve aspect ratio</source>
        <translation>Preserve aspect ratio</translation>
    </message>
    <message>
        <source>Allow connection to distant regions</source>
        <translation>Allow connection to distant regions</translation>
    </message>
    <message>
        <source>Share app crash log reports</source>
        <translation>Share app crash log reports</translation>
    </message>
    <message>
        <source>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</source>
        <translation>While searching for available Virtual Machines, you gain access to more VMs, but you may face stuttering or increased latency</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Change language</source>
        <translation>Change language</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>AUDIO SETTINGS</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>No output devices</source>
        <translation>No output devices</translation>
    </message>
    <message>
        <source>CLIP RECORDING</source>
        <translation>CLIP RECORDING</translation>
    </message>
    <message>
        <source>My in-game recordings</source>
        <translation>My in-game recordings</translation>
    </message>
    <message>
        <source>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</source>
        <translation>Record a short in-game clips, up to 180 seconds long. More information in our &lt;a href=&quot;https://vantrelium.com/help&quot;&gt;Help Center&lt;/a&gt;</translation>
    </message>
    <message>
        <source>OPEN CLIP LOCATION</source>
        <translation>OPEN CLIP LOCATION</translation>
    </message>
    <message>
        <source>SHORTCUTS</source>
        <translation>SHORTCUTS</translation>
    </message>
    <message>
        <source>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</source>
        <translation>Click on selected combination&lt;br/&gt;to set new one. Press &lt;font color=&quot;</translation>
    </message>
    <message>
        <source>&quot;&gt;Enter&lt;/font&gt; to confirm.</source>
        <translation>&quot;&gt;Enter&lt;/font&gt; to confirm.</translation>
    </message>
    <message>
        <source>DEFAULT CONFIGURATION</source>
        <translation>DEFAULT CONFIGURATION</translation>
    </message>
    <message>
        <source>Fullscreen on/off</source>
        <translation>Fullscreen on/off</translation>
    </message>
    <message>
        <source>Release cursor</source>
        <translation>Release cursor</translation>
    </message>
    <message>
        <source>Clip recording on/off</source>
        <translation>Clip recording on/off</translation>
    </message>
    <message>
        <source>USER GUIDE</source>
        <translation>USER GUIDE</translation>
    </message>
    <message>
        <source>Take a short tour of the interface to find your way around</source>
        <translation>Take a short tour of the interface to find your way around</translation>
    </message>
    <message>
        <source>START DEMONSTRATION</source>
        <translation>START DEMONSTRATION</translation>
    </message>
    <message>
        <source>My Account</source>
        <translation>My Account</translation>
    </message>
    <message>
        <source>All set!</source>
        <translation>All set!</translation>
    </message>
    <message>
        <source>Password has been changed</source>
        <translation>Password has been changed</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source>Man</source>
        <translation>Man</translation>
    </message>
    <message>
        <source>Woman</source>
        <translation>Woman</translation>
    </message>
    <message>
        <source>Non-binary</source>
        <translation>Non-binary</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Gender</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Facebook link</source>
        <translation>Facebook link</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>SAVE CHANGES</source>
        <translation>SAVE CHANGES</translation>
    </message>
    <message>
        <source>Discard changes?</source>
        <translation>Discard changes?</translation>
    </message>
    <message>
        <source>Are you sure?
All of made changes won&apos;t be saved</source>
        <translation>Are you sure?
All of made changes won&apos;t be saved</translation>
    </message>
    <message>
        <source>BACK TO EDIT</source>
        <translation>BACK TO EDIT</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>DISCARD</translation>
    </message>
    <message>
        <source>All changes have been saved</source>
        <translation>All changes have been saved</translation>
    </message>
    <message>
        <source>EDIT PROFILE</source>
        <translation>EDIT PROFILE</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>am I even born?</source>
        <translation>am I even born?</translation>
    </message>
    <message>
        <source>Change Avatar</source>
        <translation>Change Avatar</translation>
    </message>
    <message>
        <source>UPLOAD PIC</source>
        <translation>UPLOAD PIC</translation>
    </message>
    <message>
        <source>SET RANDOM</source>
        <translation>SET RANDOM</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Current password</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>Confirm password</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>CURRENT SESSION</source>
        <translation>CURRENT SESSION</translation>
    </message>
    <message>
        <source>Active Devices</source>
        <translation>Active Devices</translation>
    </message>
    <message>
        <source>Other devices</source>
        <translation>Other devices</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>Select your language</source>
        <translation>Select your language</translation>
    </message>
    <message>
        <source>Long press</source>
        <translation>Long press</translation>
    </message>
    <message>
        <source>This combination is already in use</source>
        <translation>This combination is already in use</translation>
    </message>
    <message>
        <source>MANAGE MY SUBSCRIPTIONS</source>
        <translation>MANAGE MY SUBSCRIPTIONS</translation>
    </message>
    <message>
        <source>My Subscriptions</source>
        <translation>My Subscriptions</translation>
    </message>
    <message>
        <source>YOU CAN PLAY</source>
        <translation>YOU CAN PLAY</translation>
    </message>
    <message>
        <source>YOU CAN&apos;T PLAY</source>
        <translation>YOU CAN&apos;T PLAY</translation>
    </message>
    <message>
        <source>FREE TIME:</source>
        <translation>FREE TIME:</translation>
    </message>
    <message>
        <source>Plan details</source>
        <translation>Plan details</translation>
    </message>
    <message>
        <source>Subscription status</source>
        <translation>Subscription status</translation>
    </message>
    <message>
        <source>No further payments will be charged</source>
        <translation>No further payments will be charged</translation>
    </message>
    <message>
        <source>We are trying to perform the withdrawal</source>
        <translation>We are trying to perform the withdrawal</translation>
    </message>
    <message>
        <source>The next withdrawal will be made on schedule</source>
        <translation>The next withdrawal will be made on schedule</translation>
    </message>
    <message>
        <source>GUEST</source>
        <translation>GUEST</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#9B99AD&quot;&gt;If you want to play, you need to buy a&lt;/font&gt; &lt;font color=&quot;#FDA018&quot;&gt;subscription&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Subscribe to play without limitations</source>
        <translation>Subscribe to play without limitations</translation>
    </message>
    <message>
        <source>SUBSCRIBE</source>
        <translation>SUBSCRIBE</translation>
    </message>
    <message>
        <source>Expiration date</source>
        <translation>Expiration date</translation>
    </message>
    <message>
        <source>Next payment date:</source>
        <translation>Next payment date:</translation>
    </message>
    <message>
        <source>Subscribe now to play without limitations!</source>
        <translation>Subscribe now to play without limitations!</translation>
    </message>
    <message>
        <source>Please rate your experience</source>
        <translation>Please rate your experience</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Proceed</translation>
    </message>
    <message>
        <source>Use D-pad to select the grade</source>
        <translation>Use D-pad to select the grade</translation>
    </message>
    <message>
        <source>PLEASE, WAIT...</source>
        <translation>PLEASE, WAIT...</translation>
    </message>
    <message>
        <source>LOADING</source>
        <translation>LOADING</translation>
    </message>
    <message>
        <source>UPDATING</source>
        <translation>UPDATING</translation>
    </message>
    <message>
        <source>My Games</source>
        <translation>My Games</translation>
    </message>
    <message>
        <source>GAME HAS BEEN ADDED</source>
        <translation>GAME HAS BEEN ADDED</translation>
    </message>
    <message>
        <source>GAME HAS BEEN REMOVED</source>
        <translation>GAME HAS BEEN REMOVED</translation>
    </message>
    <message>
        <source>You will find it in My Games</source>
        <translation>You will find it in My Games</translation>
    </message>
    <message>
        <source>You can always add it back from the store</source>
        <translation>You can always add it back from the store</translation>
    </message>
    <message>
        <source>Search for games</source>
        <translation>Search for games</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>No results found</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Don&apos;t show this again</translation>
    </message>
    <message>
        <source>Crash log reports</source>
        <translation>Crash log reports</translation>
    </message>
    <message>
        <source>The change will take effect after the application restart</source>
        <translation>The change will take effect after the application restart</translation>
    </message>
    <message>
        <source>CLOUD SAVES</source>
        <translation>CLOUD SAVES</translation>
    </message>
    <message>
        <source>Your progress is saved on game platform’ servers</source>
        <translation>Your progress is saved on game platform’ servers</translation>
    </message>
    <message>
        <source>LOCAL SAVES</source>
        <translation>LOCAL SAVES</translation>
    </message>
    <message>
        <source>Your progress is saved on our servers</source>
        <translation>Your progress is saved on our servers</translation>
    </message>
    <message>
        <source>NO PROGRESS SAVES</source>
        <translation>NO PROGRESS SAVES</translation>
    </message>
    <message>
        <source>This game do not provide progress saves</source>
        <translation>This game do not provide progress saves</translation>
    </message>
    <message>
        <source>Failed to fetch image</source>
        <translation>Failed to fetch image</translation>
    </message>
    <message>
        <source>account required to play this game</source>
        <translation>account required to play this game</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>REMOVE</translation>
    </message>
    <message>
        <source>GET THE GAME</source>
        <translation>GET THE GAME</translation>
    </message>
    <message>
        <source>RELATED GAMES</source>
        <translation>RELATED GAMES</translation>
    </message>
    <message>
        <source>Release date:</source>
        <translation>Release date:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Publisher:</translation>
    </message>
    <message>
        <source>Official game page</source>
        <translation>Official game page</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recent</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>ABOUT</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>A to Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <translation>Z to A</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Popular</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>All Genres</source>
        <translation>All Genres</translation>
    </message>
    <message>
        <source>All Platforms</source>
        <translation>All Platforms</translation>
    </message>
    <message>
        <source>Service is under maintenance</source>
        <translation>Service is under maintenance</translation>
    </message>
    <message>
        <source>We will be back soon</source>
        <translation>We will be back soon</translation>
    </message>
    <message>
        <source>Update available</source>
        <translation>Update available</translation>
    </message>
    <message>
        <source>Your app is up to date</source>
        <translation>Your app is up to date</translation>
    </message>
    <message>
        <source>Get the latest improvements for better performance.</source>
        <translation>Get the latest improvements for better performance.</translation>
    </message>
    <message>
        <source>No updates required</source>
        <translation>No updates required</translation>
    </message>
    <message>
        <source>Awesome</source>
        <translation>Awesome</translation>
    </message>
    <message>
        <source>Something went wrong, please try later</source>
        <translation>Something went wrong, please try later</translation>
    </message>
    <message>
        <source>Updating, please wait</source>
        <translation>Updating, please wait</translation>
    </message>
    <message>
        <source>Oh dear! We can&apos;t access Vantrelium cloud!</source>
        <translation>Oh dear! We can&apos;t access Vantrelium cloud!</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again!</source>
        <translation>Please check your internet connection and try again!</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <source>RELEASE CURSOR:</source>
        <translation>RELEASE CURSOR:</translation>
    </message>
    <message>
        <source>Long Esc Press</source>
        <translation>Long Esc Press</translation>
    </message>
    <message>
        <source>CURSOR RELEASE</source>
        <translation>CURSOR RELEASE</translation>
    </message>
    <message>
        <source>FULLSCREEN ON/OFF:</source>
        <translation>FULLSCREEN ON/OFF:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Delete my account</source>
        <translation>Delete my account</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Next Tab</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Previous Tab</translation>
    </message>
    <message>
        <source>ON SALE</source>
        <translation>ON SALE</translation>
    </message>
    <message>
        <source>FREE WEEKEND</source>
        <translation>FREE WEEKEND</translation>
    </message>
    <message>
        <source>More info</source>
        <translation>More info</translation>
    </message>
    <message>
        <source>You&apos;ve received&lt;br/&gt;a gift of time!</source>
        <translation>You&apos;ve received&lt;br/&gt;a gift of time!</translation>
    </message>
    <message>
        <source>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</source>
        <translation>Spend it wisely, go test your favourite game, and we look forward to seeing you among our subscribers afterwards!</translation>
    </message>
    <message>
        <source>Alright</source>
        <translation>Alright</translation>
    </message>
    <message>
        <source>This data is critical for our developers team to improve your experience and be able to help you in case of need</source>
        <translation>This data is critical for our developers team to improve your experience and be able to help you in case of need</translation>
    </message>
    <message>
        <source>This setting can be changed in the Settings section of your Profile</source>
        <translation>This setting can be changed in the Settings section of your Profile</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>hrs</source>
        <translation>hrs</translation>
    </message>
    <message>
        <source>mins</source>
        <translation>mins</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Virtual machine found</source>
        <translation>Virtual machine found</translation>
    </message>
    <message>
        <source>Time’s out</source>
        <translation>Time’s out</translation>
    </message>
    <message>
        <source>Oops</source>
        <translation>Oops</translation>
    </message>
    <message>
        <source>Looking for the next available virtual machine</source>
        <translation>Looking for the next available virtual machine</translation>
    </message>
    <message>
        <source>Position in the queue:</source>
        <translation>Position in the queue:</translation>
    </message>
    <message>
        <source>Free trial:</source>
        <translation>Free trial:</translation>
    </message>
    <message>
        <source>Skip the wait and play without limitations!</source>
        <translation>Skip the wait and play without limitations!</translation>
    </message>
    <message>
        <source>You can start the game now</source>
        <translation>You can start the game now</translation>
    </message>
    <message>
        <source>You have been disconnected</source>
        <translation>You have been disconnected</translation>
    </message>
    <message>
        <source>You have been removed from the queue by administrator. Reason:</source>
        <translation>You have been removed from the queue by administrator. Reason:</translation>
    </message>
    <message>
        <source>The game has been launched elsewhere</source>
        <translation>The game has been launched elsewhere</translation>
    </message>
    <message>
        <source>You are about to leave queue</source>
        <translation>You are about to leave queue</translation>
    </message>
    <message>
        <source>Estimated wait time:</source>
        <translation>Estimated wait time:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Your progress&lt;br/&gt;may be lost</source>
        <translation>Your progress&lt;br/&gt;may be lost</translation>
    </message>
    <message>
        <source>Make sure you exit game properly</source>
        <translation>Make sure you exit game properly</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Go Back</translation>
    </message>
    <message>
        <source>Close App</source>
        <translation>Close App</translation>
    </message>
    <message>
        <source>Use D-pad to navigate menu</source>
        <translation>Use D-pad to navigate menu</translation>
    </message>
    <message>
        <source>who am I?</source>
        <translation>who am I?</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>No input devices</source>
        <translation>No input devices</translation>
    </message>
    <message>
        <source>TO RELEASE MOUSE:</source>
        <translation>TO RELEASE MOUSE:</translation>
    </message>
    <message>
        <source> ON KEYBOARD</source>
        <translation> ON KEYBOARD</translation>
    </message>
    <message>
        <source>HOLD SYSTEM BUTTONS</source>
        <translation>HOLD SYSTEM BUTTONS</translation>
    </message>
    <message>
        <source>ON CONTROLLER</source>
        <translation>ON CONTROLLER</translation>
    </message>
    <message>
        <source>SEARCHING FOR THE NEAREST DATA CENTER...</source>
        <translation>SEARCHING FOR THE NEAREST DATA CENTER...</translation>
    </message>
    <message>
        <source>CONNECTING TO THE SERVER...</source>
        <translation>CONNECTING TO THE SERVER...</translation>
    </message>
    <message>
        <source>PREPARING YOUR SAVED DATA...</source>
        <translation>PREPARING YOUR SAVED DATA...</translation>
    </message>
    <message>
        <source>Session will be terminated upon</source>
        <translation>Session will be terminated upon</translation>
    </message>
    <message>
        <source>10 minutes of inactivity</source>
        <translation>10 minutes of inactivity</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Saves</translation>
    </message>
    <message>
        <source>To save the progress,&lt;br/&gt;please exit the game properly</source>
        <translation>To save the progress,&lt;br/&gt;please exit the game properly</translation>
    </message>
    <message>
        <source>Inactivity</source>
        <translation>Inactivity</translation>
    </message>
    <message>
        <source>No available virtual machines in your region</source>
        <translation>No available virtual machines in your region</translation>
    </message>
    <message>
        <source>Do you want to connect to other regions?</source>
        <translation>Do you want to connect to other regions?</translation>
    </message>
    <message>
        <source>Stream quality may vary</source>
        <translation>Stream quality may vary</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Terminate</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Session Info</translation>
    </message>
    <message>
        <source>Show statistics</source>
        <translation>Show statistics</translation>
    </message>
    <message>
        <source>Session ID</source>
        <translation>Session ID</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>End session</source>
        <translation>End session</translation>
    </message>
    <message>
        <source>GENERAL SETTINGS</source>
        <translation>GENERAL SETTINGS</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>Clip recording</source>
        <translation>Clip recording</translation>
    </message>
    <message>
        <source>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</source>
        <translation>Short clips up to 3 min. Recording can significantly affect the quality of a stream and requires free disk space.</translation>
    </message>
    <message>
        <source>Record/Stop</source>
        <translation>Record/Stop</translation>
    </message>
    <message>
        <source>VIDEO SETTINGS</source>
        <translation>VIDEO SETTINGS</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Bright</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>RESET TO DEFAULTS</source>
        <translation>RESET TO DEFAULTS</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Hide advanced info</source>
        <translation>Hide advanced info</translation>
    </message>
    <message>
        <source>Show advanced info</source>
        <translation>Show advanced info</translation>
    </message>
    <message>
        <source>The connection to the server is unstable. Session quality may decrease.</source>
        <translation>The connection to the server is unstable. Session quality may decrease.</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>GOT IT</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message>
        <source>Stream FPS</source>
        <translation>Stream FPS</translation>
    </message>
    <message>
        <source>Decoded FPS</source>
        <translation>Decoded FPS</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Latency</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>We do not detect any activity</source>
        <translation>We do not detect any activity</translation>
    </message>
    <message>
        <source>Current session will be ended in</source>
        <translation>Current session will be ended in</translation>
    </message>
    <message>
        <source>I&apos;M STILL HERE</source>
        <translation>I&apos;M STILL HERE</translation>
    </message>
    <message>
        <source>The Clip could not be saved. Please check free disk space and try again.</source>
        <translation>The Clip could not be saved. Please check free disk space and try again.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Failed!</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Next billing date</source>
        <translation>Next billing date</translation>
    </message>
    <message>
        <source>Activation date</source>
        <translation>Activation date</translation>
    </message>
    <message>
        <source>Last billing date</source>
        <translation>Last billing date</translation>
    </message>
    <message>
        <source>Manage subscriptions</source>
        <translation>Manage subscriptions</translation>
    </message>
    <message>
        <source>CONNECTION TO SERVER IS NOT STABLE</source>
        <translation>CONNECTION TO SERVER IS NOT STABLE</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection, device settings or you may be located too far away from our servers</source>
        <translation>There may be a problem with your network connection, device settings or you may be located too far away from our servers</translation>
    </message>
    <message>
        <source>This queue is no longer active. Please try again</source>
        <translation>This queue is no longer active. Please try again</translation>
    </message>
    <message>
        <source>You got in line</source>
        <translation>You got in line</translation>
    </message>
    <message>
        <source>Terminate session</source>
        <translation>Terminate session</translation>
    </message>
    <message>
        <source>Are you sure?
All unsaved data will be lost</source>
        <translation>Are you sure?
All unsaved data will be lost</translation>
    </message>
    <message>
        <source>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</source>
        <translation>Please use one of modifier keys (Shift/Alt/Ctrl) + any other key.</translation>
    </message>
    <message>
        <source>THANK YOU FOR THE GAME!</source>
        <translation>THANK YOU FOR THE GAME!</translation>
    </message>
    <message>
        <source>See you soon!</source>
        <translation>See you soon!</translation>
    </message>
    <message>
        <source>Activate Your
Subscription</source>
        <translation>Activate Your
Subscription</translation>
    </message>
    <message>
        <source>Choose your tariff plan&lt;br/&gt;and get to playing</source>
        <translation>Choose your tariff plan&lt;br/&gt;and get to playing</translation>
    </message>
    <message>
        <source>SKIP FOR NOW</source>
        <translation>SKIP FOR NOW</translation>
    </message>
    <message>
        <source>Saving your gaming progress...</source>
        <translation>Saving your gaming progress...</translation>
    </message>
    <message>
        <source>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</source>
        <translation>Your previous game&apos;s being saved.&lt;br/&gt;Try again a bit later.</translation>
    </message>
    <message>
        <source>User is blocked</source>
        <translation>User is blocked</translation>
    </message>
    <message>
        <source>Please contact our support team.</source>
        <translation>Please contact our support team.</translation>
    </message>
    <message>
        <source>Previous session will be terminated</source>
        <translation>Previous session will be terminated</translation>
    </message>
    <message>
        <source>Perhaps this game is already running?</source>
        <translation>Perhaps this game is already running?</translation>
    </message>
    <message>
        <source>Do you want to start new session?</source>
        <translation>Do you want to start new session?</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Launch</translation>
    </message>
    <message>
        <source>The game is running:</source>
        <translation>The game is running:</translation>
    </message>
    <message>
        <source>Do you want to keep playing this game?</source>
        <translation>Do you want to keep playing this game?</translation>
    </message>
    <message>
        <source>Do you want to launch new game?</source>
        <translation>Do you want to launch new game?</translation>
    </message>
    <message>
        <source>WE COULD NOT CONNECT YOU</source>
        <translation>WE COULD NOT CONNECT YOU</translation>
    </message>
    <message>
        <source>There may be a problem with your network connection or device settings</source>
        <translation>There may be a problem with your network connection or device settings</translation>
    </message>
    <message>
        <source>The hardware decoder is missing or defective. Stream quality may be degraded.</source>
        <translation>The hardware decoder is missing or defective. Stream quality may be degraded.</translation>
    </message>
    <message>
        <source>OK, LET&apos;S GO</source>
        <translation>OK, LET&apos;S GO</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Setup failed</source>
        <translation>Setup failed</translation>
    </message>
    <message>
        <source>Please check your device is not acquired exclusively by other application.</source>
        <translation>Please check your device is not acquired exclusively by other application.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave?</source>
        <translation>Are you sure you want to leave?</translation>
    </message>
    <message>
        <source>Failed to log out the user</source>
        <translation>Failed to log out the user</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Please choose a new avatar picture</source>
        <translation>Please choose a new avatar picture</translation>
    </message>
    <message>
        <source>Could not fetch game information, please try again later.</source>
        <translation>Could not fetch game information, please try again later.</translation>
    </message>
    <message>
        <source>Unable to add the game from the list
Please try again later</source>
        <translation>Unable to add the game from the list
Please try again later</translation>
    </message>
    <message>
        <source>Unable to remove the game from the list
Please try again later</source>
        <translation>Unable to remove the game from the list
Please try again later</translation>
    </message>
    <message>
        <source>Failed to fetch gateways. Please try again later.</source>
        <translation>Failed to fetch gateways. Please try again later.</translation>
    </message>
    <message>
        <source>game</source>
        <translation>game</translation>
    </message>
    <message>
        <source>Keep in mind that this game has a launch limit set by a third-party </source>
        <translation>Keep in mind that this game has a launch limit set by a third-party </translation>
    </message>
    <message>
        <source>Before you start</source>
        <translation>Before you start</translation>
    </message>
    <message>
        <source>Read more</source>
        <translation>Read more</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</source>
        <translation>&lt;b&gt;Vantrelium lets you play your games on our servers&lt;/b&gt;&lt;br/&gt;&lt;br/&gt;&lt;font color=&quot;grey&quot;&gt;To play this game,&lt;br/&gt;you have to sign into your&lt;/font&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>account</source>
        <translation>account</translation>
    </message>
    <message>
        <source>We apologize</source>
        <translation>We apologize</translation>
    </message>
    <message>
        <source>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</source>
        <translation>We were unable to start your game.&lt;br/&gt;Please try again a bit later.</translation>
    </message>
    <message>
        <source>SORRY, NO RESOURCE AVAILABLE</source>
        <translation>SORRY, NO RESOURCE AVAILABLE</translation>
    </message>
    <message>
        <source>Please try again later</source>
        <translation>Please try again later</translation>
    </message>
    <message>
        <source>OOPS... SOMETHING WENT WRONG</source>
        <translation>OOPS... SOMETHING WENT WRONG</translation>
    </message>
    <message>
        <source>Our support team is ready to help, please let them know!</source>
        <translation>Our support team is ready to help, please let them know!</translation>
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
        <translation>Changing FPS may lead to temporary stream freeze</translation>
    </message>
    <message>
        <source>May vary based on your actual internet speed</source>
        <translation>May vary based on your actual internet speed</translation>
    </message>
    <message>
        <source>For more information about this game please visit</source>
        <translation>For more information about this game please visit</translation>
    </message>
    <message>
        <source>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</source>
        <translation>All rights to games and their content belong to publishers &amp; other respective owners. You can run a game using Vantrelium remote gaming desktop only if you buy the game from official distributor.</translation>
    </message>
    <message>
        <source>Upgrade to Ultra</source>
        <translation>Upgrade to Ultra</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Lock cursor</source>
        <translation>Lock cursor</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Developer</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</source>
        <translation>Use &lt;b&gt;triggers&lt;/b&gt; to scroll</translation>
    </message>
    <message>
        <source>Show tray icon</source>
        <translation>Show tray icon</translation>
    </message>
    <message>
        <source>Use your phone to scan the QR code</source>
        <translation>Use your phone to scan the QR code</translation>
    </message>
    <message>
        <source>QR access</source>
        <translation>QR access</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>Secured</source>
        <translation>Secured</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сonnect to the Network Automatically</source>
        <translation>Сonnect to the Network Automatically</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Connection failed</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>WiFi is off</source>
        <translation>WiFi is off</translation>
    </message>
    <message>
        <source>Turn on Wi-Fi to connect to an available Wi-Fi network.</source>
        <translation>Turn on Wi-Fi to connect to an available Wi-Fi network.</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>No internet connection</translation>
    </message>
    <message>
        <source>Keyboard layout</source>
        <translation>Keyboard layout</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>Are you really want to power off?</source>
        <translation>Are you really want to power off?</translation>
    </message>
    <message>
        <source>Game account required to play this game</source>
        <translation>Game account required to play this game</translation>
    </message>
    <message>
        <source>CURRENTLY UNAVAILABLE</source>
        <translation>CURRENTLY UNAVAILABLE</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Pair</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Unpair</translation>
    </message>
    <message>
        <source>Trying to connect...</source>
        <translation>Trying to connect...</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>See All</translation>
    </message>
    <message>
        <source>Back to results</source>
        <translation>Back to results</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Latency (ms)</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>Try the Latest app</source>
        <translation>Try the Latest app</translation>
    </message>
    <message>
        <source>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</source>
        <translation>Help us to improve your experience!&lt;br/&gt;Try the new app and let us know what you think!</translation>
    </message>
    <message>
        <source>You can revert to the stable version in the Settings section of your Profile</source>
        <translation>You can revert to the stable version in the Settings section of your Profile</translation>
    </message>
    <message>
        <source>Update app</source>
        <translation>Update app</translation>
    </message>
    <message>
        <source>We’re preparing to change your app version. The app will restart automatically once the update is complete.</source>
        <translation>We’re preparing to change your app version. The app will restart automatically once the update is complete.</translation>
    </message>
    <message>
        <source>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</source>
        <translation>You are recommended to upgrade to the &lt;font color=&quot;white&quot;&gt;Latest version&lt;/font&gt;. You can revert to the Stable version any time.</translation>
    </message>
    <message>
        <source>The latest features and improvements are now fully available to you.</source>
        <translation>The latest features and improvements are now fully available to you.</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>App version</translation>
    </message>
    <message>
        <source>App versions</source>
        <translation>App versions</translation>
    </message>
    <message>
        <source>Legacy app</source>
        <translation>Legacy app</translation>
    </message>
    <message>
        <source>Switch to Stable</source>
        <translation>Switch to Stable</translation>
    </message>
    <message>
        <source>What’s new</source>
        <translation>What’s new</translation>
    </message>
    <message>
        <source>Here’s a quick look at the latest improvements and fixes</source>
        <translation>Here’s a quick look at the latest improvements and fixes</translation>
    </message>
    <message>
        <source>Downloading update</source>
        <translation>Downloading update</translation>
    </message>
    <message>
        <source>Installing update</source>
        <translation>Installing update</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</source>
        <translation>Vantrelium can&apos;t update while it&apos;s running from the disk image. Move it to your Applications folder, open it from there, and try again.</translation>
    </message>
    <message>
        <source>Microphone on/off</source>
        <translation>Microphone on/off</translation>
    </message>
    <message>
        <source>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</source>
        <translation>Vantrelium can&apos;t update itself in this folder, which its installer did not make. Download the new version from our website and install it.</translation>
    </message>
    <message>
        <source>The session has ended</source>
        <translation>The session has ended</translation>
    </message>
    <message>
        <source>%1 account required to play this game</source>
        <translation>%1 account required to play this game</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Stable</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Latest</translation>
    </message>
    <message>
        <source>UNNAMED</source>
        <translation>UNNAMED</translation>
    </message>
    <message>
        <source>The service at %1 cannot be found. Check your internet connection.</source>
        <translation>The service at %1 cannot be found. Check your internet connection.</translation>
    </message>
    <message>
        <source>The service at %1 refused the connection. Please try again later.</source>
        <translation>The service at %1 refused the connection. Please try again later.</translation>
    </message>
    <message>
        <source>There is no route to the service at %1. Check your internet connection.</source>
        <translation>There is no route to the service at %1. Check your internet connection.</translation>
    </message>
    <message>
        <source>The service at %1 did not answer in time.</source>
        <translation>The service at %1 did not answer in time.</translation>
    </message>
    <message>
        <source>The certificate of the service at %1 cannot be trusted.</source>
        <translation>The certificate of the service at %1 cannot be trusted.</translation>
    </message>
    <message>
        <source>The connection to the service at %1 was lost.</source>
        <translation>The connection to the service at %1 was lost.</translation>
    </message>
    <message>
        <source>The Google sign-in did not complete. Please try again.</source>
        <translation>The Google sign-in did not complete. Please try again.</translation>
    </message>
    <message>
        <source>This device</source>
        <translation>This device</translation>
    </message>
    <message>
        <source>Your account is not signed in on any other device.</source>
        <translation>Your account is not signed in on any other device.</translation>
    </message>
    <message>
        <source>No data center has answered yet.</source>
        <translation>No data center has answered yet.</translation>
    </message>
    <message>
        <source>%1 account</source>
        <translation>%1 account</translation>
    </message>
</context>
</TS>
