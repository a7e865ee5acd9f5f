<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Sound not installed</title>
<link rel="stylesheet" href="../style.css">
</head><body>
<h1>Sound not installed</h1>
<p>The recording of this word is not part of the demo installation.</p>
<p>When you find a recording, save it as the word's name with the ending <b>.wav</b> in the folder <b>Sounds/Samples</b> of the installation, and it will play from then on.</p>
</body></html>
