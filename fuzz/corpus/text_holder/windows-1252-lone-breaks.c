int café;
/* € …  Ÿ ÿ */char c;

