<?php 
$dir = "C:/Tools/App/compile";
$dir = iconv("UTF-8", "WINDOWS-1251", $dir);
$path = "D:/Out/My.phar";
$path = iconv("UTF-8", "WINDOWS-1251", $path);
$phar = new Phar ($path, FilesystemIterator::CURRENT_AS_FILEINFO | FilesystemIterator::KEY_AS_FILENAME);
$phar -> setSignatureAlgorithm (Phar::SHA1);
$phar->setStub('<?php if(extension_loaded("phar")){$phar = new \Phar(__FILE__);foreach($phar->getMetadata() as $key => $value){echo ucfirst($key).": ".(is_array($value) ? implode(", ", $value):$value)."\n";}} __HALT_COMPILER();');
$phar -> setMetadata ([
"name" => "Plugin",
"version" => "1.0.0",
"main" => "Plugin\\Main",
"api" => "1.0.0",
"depend" => [],
"description" => \null,
"authors" => "YourName",
"website" => "example.com",
"creationDate" => time()
]);
$phar -> startBuffering ();
foreach (new \RecursiveIteratorIterator (new \RecursiveDirectoryIterator ($dir)) as $absPath)
{
if (!is_file ($absPath))
{
continue;
}
if (realpath ($absPath) !== realpath (__FILE__))
{
$absPath = realpath ($absPath);
$relPath = ltrim (substr ($absPath, strlen ($dir)), "/\\");
$phar -> addFile ($absPath, $relPath);
}
}
if (count ($phar) > 0 && ($phar -> isFileFormat (\Phar::PHAR) || $phar -> isFileFormat (\Phar::ZIP)))
{
$phar -> compressFiles (\Phar::GZ);
}
$phar -> stopBuffering ();
?>
