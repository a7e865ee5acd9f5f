<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Classroom</title>
<link rel="stylesheet" href="../style.css">
</head>
<body>
<h1>Classroom</h1>
<p>A teacher's Sonorith can lead the copies of the students in the same room: every sound,
word, rule and page the teacher opens opens on the students' screens too.</p>
<h2>Teaching</h2>
<ol>
<li>Tick <b>Teach a class</b> at the right.</li>
<li>Tell the students the name or address of this computer.</li>
<li>Students who connect appear under <b>Current Students</b>. Right-click a student to
disconnect it or to block its address.</li>
</ol>
<h2>Following a teacher</h2>
<ol>
<li>Click <b>Connect...</b> at the right and enter the teacher's computer.</li>
<li>When the teacher accepts you, Sonorith says so and follows the teacher's lessons.</li>
</ol>
<p>Both use the port and the optional class key of the file <code>classroom.data</code> in
the learner's folder.</p>
</body>
</html>
